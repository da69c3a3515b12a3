#pragma once
// FireBase_Event: the game's analytics events. Its static Send is how any game code sends
// a plain event (no instance needed, nothing logged); its operations are bindings for
// scene controls: design events, level events, and six ad requests on MyManager, which do
// nothing when it is not set.
//
// The first FireBase_Event created becomes `instance` and survives scene loads; a later copy
// stays in its own scene and is not registered.

#include <string>
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class AdsManager;

class FireBase_Event : public Component {
 public:
  static inline Ref<FireBase_Event> instance;

  Ref<AdsManager> MyManager;

  void Awake() override;

  // A plain event (no parameters) to Firebase Analytics, when the device has the service.
  static void Send(const std::string& name);
  // "LevelStarted_" and friends: prefix + mode + "_Level_" + number in decimal.
  static std::string LevelEventName(const std::string& prefix, const std::string& mode, int number);

  void Log_FB_Event(const std::string& log);
  void LogDesignEvent(const std::string& eventId);
  void LogDesignEvent(const std::string& eventId, float Value);
  void MissionOrLevelStartedEventLog(const std::string& GameMode, int LevelNumber);
  void MissionOrLevelFailEventLog(const std::string& GameMode, int LevelNumber);
  void MissionOrLevelCompletedEventLog(const std::string& GameMode, int LevelNumber);
  void MissionOrLevelPauseEventLog(const std::string& GameMode, int LevelNumber);
  void Intser();
  void TopBan();
  void Mrec();
  void AppOpenStart();
  void hideallads();
  void rew();
  void rewGrant();

  static void describe(TypeBuilder<FireBase_Event>& t);
};
