#pragma once
// AdSession: the ads of a `redline play` session, as a player meets them. Each time a scene
// is entered through a loading screen after the first visit of the menu, the scene's facade
// is asked for an interstitial; every fourth such entry the player takes a rewarded offer
// instead. The summary counts the ads the sandboxed networks showed per network and format,
// the rewards granted and the revenue reported to analytics and attribution.

#include <iosfwd>
#include "platform/engine/event.h"
#include "platform/engine/scene_manager.h"

class AdSession {
 public:
  // Listens to scene loads of the current engine; construct it before Engine::Launch.
  AdSession();
  ~AdSession();
  AdSession(const AdSession&) = delete;
  AdSession& operator=(const AdSession&) = delete;

  void Summary(std::ostream& out) const;
  int RewardsGranted() const { return *rewards_; }

 private:
  void OnSceneLoaded(const Scene& scene);
  ListenerId listener_;
  int entries_ = 0;            // scene entries that asked for an ad
  bool menuReached_ = false;   // the first menu visit follows the start-up app-open request
  std::shared_ptr<int> rewards_ = std::make_shared<int>(0);  // outlives callbacks still pending
};
