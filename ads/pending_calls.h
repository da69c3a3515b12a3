#pragma once
// PendingCalls<T...>: argument sets held for a call made later, each in a slot that is reused
// once its call has run. Writing into a used slot copies the texts into the room its strings
// already have, so that holding a call allocates nothing once there are as many slots as
// calls ever waited at once and their texts have met the longest seen. Slots stay where they
// are while more are added, so a call may hold further calls while it runs.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <tuple>
#include <vector>

template <class... T>
class PendingCalls {
 public:
  // Starts with `slots` free slots, each readied by `prepare` (reserving room for its texts).
  PendingCalls(size_t slots, void (*prepare)(std::tuple<T...>&)) : slots_(slots) {
    for (size_t i = slots; i > 0; --i) {
      prepare(slots_[i - 1]);
      free_.push_back(static_cast<uint32_t>(i - 1));
    }
  }

  // Safe from any thread.
  template <class... U>
  uint32_t Hold(const U&... args) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (free_.empty()) {
      slots_.emplace_back(args...);
      return static_cast<uint32_t>(slots_.size() - 1);
    }
    uint32_t slot = free_.back();
    free_.pop_back();
    slots_[slot] = std::forward_as_tuple(args...);
    return slot;
  }

  // Calls `call` with the arguments held in `slot`, then frees the slot, also when `call` throws.
  template <class F>
  void Run(uint32_t slot, F&& call) {
    std::tuple<T...>* args;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      args = &slots_[slot];
    }
    struct Release {
      PendingCalls& calls;
      uint32_t slot;
      ~Release() {
        std::lock_guard<std::mutex> lock(calls.mutex_);
        calls.free_.push_back(slot);
      }
    } release{*this, slot};
    std::apply(call, std::as_const(*args));
  }

 private:
  std::mutex mutex_;
  std::deque<std::tuple<T...>> slots_;
  std::vector<uint32_t> free_;
};
