#pragma once
// Event<Args...>: a multicast list of callbacks raised synchronously in subscription order.
// Adding or removing a listener replaces the whole list, so a listener may add or remove
// listeners (itself included) while the event is being raised; the raise in progress keeps
// calling the list it started with.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct ListenerId {
  uint64_t value = 0;
  bool operator==(const ListenerId&) const = default;
  explicit operator bool() const { return value != 0; }
};

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  ListenerId Add(Callback callback) {
    auto next = std::make_shared<List>(list_ ? *list_ : List{});
    ListenerId id{++lastId_};
    next->push_back({id, std::move(callback)});
    list_ = std::move(next);
    return id;
  }

  void Remove(ListenerId id) {
    if (!list_) return;
    auto next = std::make_shared<List>();
    for (const auto& entry : *list_)
      if (entry.id != id) next->push_back(entry);
    list_ = next->empty() ? nullptr : std::move(next);
  }

  void Clear() { list_.reset(); }
  bool HasListeners() const { return list_ != nullptr; }
  size_t Count() const { return list_ ? list_->size() : 0; }

  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot = list_;  // keeps the list alive through the raise
    if (!snapshot) return;
    for (const auto& entry : *snapshot) entry.callback(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Callback callback;
  };
  using List = std::vector<Entry>;
  std::shared_ptr<const List> list_;
  uint64_t lastId_ = 0;
};
