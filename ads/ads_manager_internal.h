#pragma once
// What the AdsManager sources share and no other code sees: the service accessors, the
// real-time delay, the once-only reward wrapper and the main-thread listener templates.

#include <functional>
#include <memory>
#include "ads/ads_manager.h"
#include "ads/listener_relay.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/tweens.h"
#include "platform/services.h"

namespace ads_manager_internal {
// Wraps a reward callback so that it runs at most once, however often and in whatever
// order the networks report the reward.
inline AdsManager::Callback Once(AdsManager::Callback inner) {
  if (!inner) return nullptr;
  auto pending = std::make_shared<AdsManager::Callback>(std::move(inner));
  return [pending] {
    if (!*pending) return;
    AdsManager::Callback run = std::move(*pending);
    *pending = nullptr;
    run();
  };
}

inline void RealTimeDelay(Object* owner, float seconds, std::function<void()> action) {
  Tweens::DelayedCall(seconds, std::move(action)).SetUpdate(true).SetTarget(owner);
}

inline AdMob* Admob() { return Services::GetAdMob(); }
inline Max* MaxSdk() { return Services::GetMax(); }
}  // namespace ads_manager_internal

template <class... A, class F>
void AdsManager::Listen(Event<A...>& event, F handler) {
  // MAX raises its events off the main thread: each handler runs as a main-thread post, with
  // the event's arguments held in the listener's relay until then.
  using Relay = TypedListenerRelay<F, std::decay_t<A>...>;
  auto index = static_cast<uint32_t>(relays_.size());
  relays_.push_back(std::make_unique<Relay>(std::move(handler)));
  ListenerId id = event.Add([self = Ref<AdsManager>(this), index](A... args) {
    AdsManager* m = self.Get();
    if (!m) return;
    uint32_t slot = static_cast<Relay&>(*m->relays_[index]).Hold(args...);
    MainThread::Post([self, index, slot] {
      // The relays live as long as the manager; a post after its end is dropped.
      if (AdsManager* owner = self.Get()) owner->relays_[index]->Run(*owner, slot);
    });
  });
  unsubscribe_.push_back([&event, id] { event.Remove(id); });
}
