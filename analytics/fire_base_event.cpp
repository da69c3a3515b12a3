/*
 * Sends named events to Firebase Analytics and passes ad requests from scene controls on to
 * MyManager. Level events get their name from LevelEventName and go out through Send; Log_FB_Event
 * uses Send too and adds a console line, which is all that LogDesignEvent writes by itself. The
 * rewarded request comes back through rewGrant, which reports the reward as an event of its own.
 */
#include "analytics/fire_base_event.h"

#include "ads/ads_manager.h"
#include "platform/engine/debug.h"
#include "platform/engine/object.h"
#include "platform/firebase.h"
#include "platform/services.h"

void FireBase_Event::Awake() {
  if (instance) return;
  instance = this;
  DontDestroyOnLoad(gameObject);
}

void FireBase_Event::Send(const std::string& name) {
  if (FirebaseAnalytics* analytics = Services::GetAnalytics()) analytics->LogEvent(name);
}

std::string FireBase_Event::LevelEventName(const std::string& prefix, const std::string& mode, int number) {
  // Prefix "LevelStarted_", mode "Desert" and number 7 give "LevelStarted_Desert_Level_7". The
  // prefix brings its own underscore; none is added between prefix and mode.
  return prefix + mode + "_Level_" + std::to_string(number);
}

void FireBase_Event::Log_FB_Event(const std::string& log) {
  Send(log);
  LogDesignEvent(log);
}

void FireBase_Event::LogDesignEvent(const std::string& eventId) { Debug::Log("Design event logged: " + eventId); }
void FireBase_Event::LogDesignEvent(const std::string& eventId, float) { LogDesignEvent(eventId); }

void FireBase_Event::MissionOrLevelStartedEventLog(const std::string& GameMode, int LevelNumber) {
  Send(LevelEventName("LevelStarted_", GameMode, LevelNumber));
}
void FireBase_Event::MissionOrLevelFailEventLog(const std::string& GameMode, int LevelNumber) {
  Send(LevelEventName("LevelFail_", GameMode, LevelNumber));
}
void FireBase_Event::MissionOrLevelCompletedEventLog(const std::string& GameMode, int LevelNumber) {
  Send(LevelEventName("LevelComplete_", GameMode, LevelNumber));
}
void FireBase_Event::MissionOrLevelPauseEventLog(const std::string& GameMode, int LevelNumber) {
  Send(LevelEventName("LevelPaused_", GameMode, LevelNumber));
}

void FireBase_Event::Intser() {
  if (AdsManager* m = MyManager.Get()) m->ShowInterstitialWithLoading();
}
void FireBase_Event::TopBan() {
  if (AdsManager* m = MyManager.Get()) m->ShowTopBannerWithMediation();
}
void FireBase_Event::Mrec() {
  if (AdsManager* m = MyManager.Get()) m->ShowMediumRect();
}
void FireBase_Event::AppOpenStart() {
  if (AdsManager* m = MyManager.Get()) m->ShowAppOpenWithMediation();
}
void FireBase_Event::hideallads() {
  if (AdsManager* m = MyManager.Get()) m->HideAllBanners();
}
void FireBase_Event::rew() {
  AdsManager* m = MyManager.Get();
  if (!m) return;
  // The callback may run after this method has returned, so it holds a Ref instead of a bare this.
  // If the component is gone by then, Get gives null and no reward event is sent.
  Ref<FireBase_Event> self(this);
  m->ShowRewardedWithLoading([self] {
    if (FireBase_Event* me = self.Get()) me->rewGrant();
  }, true);
}
void FireBase_Event::rewGrant() { Log_FB_Event("RewardGranted"); }

void FireBase_Event::describe(TypeBuilder<FireBase_Event>& t) {
  using F = FireBase_Event;
  // LogDesignEvent is overloaded, so its bare address is ambiguous; the cast below picks the form
  // that takes only the string.
  t.field("MyManager", &F::MyManager)
      .op("Log_FB_Event", &F::Log_FB_Event)
      .op("LogDesignEvent", static_cast<void (F::*)(const std::string&)>(&F::LogDesignEvent))
      .op("MissionOrLevelStartedEventLog", &F::MissionOrLevelStartedEventLog)
      .op("MissionOrLevelFailEventLog", &F::MissionOrLevelFailEventLog)
      .op("MissionOrLevelCompletedEventLog", &F::MissionOrLevelCompletedEventLog)
      .op("MissionOrLevelPauseEventLog", &F::MissionOrLevelPauseEventLog)
      .op("Intser", &F::Intser)
      .op("TopBan", &F::TopBan)
      .op("Mrec", &F::Mrec)
      .op("AppOpenStart", &F::AppOpenStart)
      .op("hideallads", &F::hideallads)
      .op("rew", &F::rew)
      .op("rewGrant", &F::rewGrant);
}
