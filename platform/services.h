#pragma once
// The one place game code finds the outside services. The runtime (or a port) installs an
// implementation of each; a getter returns null when none is installed, and game code then
// skips the call that needs it.

class AdMob;
class Max;
class FirebaseAnalytics;
class FirebaseApp;
class FirebaseRemoteConfig;
class WebRequests;
class SolarEngine;
class AndroidBridge;
class StoreReview;

class Services {
 public:
  static AdMob* GetAdMob() { return admob_; }
  static Max* GetMax() { return max_; }
  static FirebaseAnalytics* GetAnalytics() { return analytics_; }
  static FirebaseApp* GetFirebaseApp() { return firebaseApp_; }
  static FirebaseRemoteConfig* GetRemoteConfig() { return remoteConfig_; }
  static WebRequests* GetWebRequests() { return webRequests_; }
  static SolarEngine* GetSolarEngine() { return solarEngine_; }
  static AndroidBridge* GetAndroid() { return android_; }
  static StoreReview* GetStoreReview() { return storeReview_; }

  static void SetAdMob(AdMob* s) { admob_ = s; }
  static void SetMax(Max* s) { max_ = s; }
  static void SetAnalytics(FirebaseAnalytics* s) { analytics_ = s; }
  static void SetFirebaseApp(FirebaseApp* s) { firebaseApp_ = s; }
  static void SetRemoteConfig(FirebaseRemoteConfig* s) { remoteConfig_ = s; }
  static void SetWebRequests(WebRequests* s) { webRequests_ = s; }
  static void SetSolarEngine(SolarEngine* s) { solarEngine_ = s; }
  static void SetAndroid(AndroidBridge* s) { android_ = s; }
  static void SetStoreReview(StoreReview* s) { storeReview_ = s; }

 private:
  static inline AdMob* admob_ = nullptr;
  static inline Max* max_ = nullptr;
  static inline FirebaseAnalytics* analytics_ = nullptr;
  static inline FirebaseApp* firebaseApp_ = nullptr;
  static inline FirebaseRemoteConfig* remoteConfig_ = nullptr;
  static inline WebRequests* webRequests_ = nullptr;
  static inline SolarEngine* solarEngine_ = nullptr;
  static inline AndroidBridge* android_ = nullptr;
  static inline StoreReview* storeReview_ = nullptr;
};
