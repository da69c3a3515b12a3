#pragma once
// ListenerRelay: one AdsManager listener of a network event whose handling runs as a
// main-thread post. The event's arguments wait in the relay, so that the post itself carries
// only the manager's reference and two numbers, which std::function holds without
// allocating.

#include <cstdint>
#include <type_traits>
#include <utility>
#include "ads/pending_calls.h"

class AdsManager;

class ListenerRelay {
 public:
  virtual ~ListenerRelay() = default;
  // Runs the handler with the arguments held in `slot`, and frees it.
  virtual void Run(AdsManager& manager, uint32_t slot) = 0;
};

template <class F, class... T>
class TypedListenerRelay : public ListenerRelay {
 public:
  explicit TypedListenerRelay(F handler) : handler_(std::move(handler)) {}
  template <class... U>
  uint32_t Hold(const U&... args) {
    return calls_.Hold(args...);
  }
  void Run(AdsManager& manager, uint32_t slot) override {
    calls_.Run(slot, [&](const T&... args) { handler_(manager, args...); });
  }

 private:
  F handler_;
  PendingCalls<T...> calls_;
};
