#pragma once
// ListenerRelay: one AdsManager listener of a network event whose handling runs as a
// main-thread post. The event's arguments wait in the relay, so that the post itself carries
// only the manager's reference and two numbers, which std::function holds without
// allocating.

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include "ads/pending_calls.h"
#include "platform/max.h"

class AdsManager;

class ListenerRelay {
 public:
  virtual ~ListenerRelay() = default;
  // Runs the handler with the arguments held in `slot`, and frees it.
  virtual void Run(AdsManager& manager, uint32_t slot) = 0;
};

// Room for the texts of an event's arguments, made before the first event so that it too
// is held without allocating (ad-unit ids and network names are well within it).
namespace listener_room {
template <class X>
void Reserve(X&) {}
inline void Reserve(std::string& s) { s.reserve(64); }
inline void Reserve(MaxAdInfo& i) {
  for (std::string* s : {&i.adUnitIdentifier, &i.adFormat, &i.networkName, &i.placement}) Reserve(*s);
}
inline void Reserve(MaxErrorInfo& e) { Reserve(e.message); }
template <class... T>
void ReserveAll(std::tuple<T...>& args) {
  std::apply([](auto&... a) { (Reserve(a), ...); }, args);
}
}  // namespace listener_room

template <class F, class... T>
class TypedListenerRelay : public ListenerRelay {
 public:
  explicit TypedListenerRelay(F handler) : handler_(std::move(handler)), calls_(1, &listener_room::ReserveAll<T...>) {}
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
