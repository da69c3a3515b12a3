/*
 * Turns ad payments into analytics events and Solar Engine impression reports. MAX payments enter
 * through OnAdRevenuePaidEvent, which feeds Firebase, and through the per-format handlers, which
 * go by way of SolarMaxReport to SolarReport; AdMob banner payments reach SolarReport through
 * admobSolarSDKEvent. Texts and parameters are members written over for each payment to avoid new
 * allocations, so their contents last only until the next one.
 */
#include "ads/ads_manager.h"

#include <charconv>
#include <string_view>
#include <variant>
#include <vector>
#include "ads/editor_logger.h"
#include "platform/engine/debug.h"
#include "platform/firebase.h"
#include "platform/services.h"
#include "platform/solar_engine.h"

// ---- revenue reports ----

namespace {
// Writes a parameter over in place, keeping the room of its texts.
void SetParameter(AnalyticsParameter& p, std::string_view name, std::string_view text) {
  p.name.assign(name);
  // A slot that already holds a string keeps its buffer; one that held a number has to get a new
  // string.
  if (auto* held = std::get_if<std::string>(&p.value)) held->assign(text);
  else p.value.emplace<std::string>(text);
}
void SetParameter(AnalyticsParameter& p, std::string_view name, double value) {
  p.name.assign(name);
  p.value = value;
}
}  // namespace

void AdsManager::ReserveReportRoom() {
  revenueLine_.reserve(192);
  // Six matches the parameters OnAdRevenuePaidEvent fills. The reserved sizes are starting room,
  // not limits: longer texts simply grow the buffer.
  revenueParameters_.resize(6);
  for (AnalyticsParameter& p : revenueParameters_) {
    p.name.reserve(16);
    p.value.emplace<std::string>().reserve(64);
  }
  solarLine_.reserve(64);
  for (std::string* text : {&solarReport_.adNetworkPlatform, &solarReport_.mediationPlatform, &solarReport_.adNetworkADID})
    text->reserve(64);
}

void AdsManager::RevenueLog(const char* head, const std::string& adUnitId, const std::string& network) {
  revenueLine_.assign(head).append(adUnitId).append("Network Name :").append(network);
  Debug::Log(revenueLine_);
}

void AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& impressionData) {
  const std::string& network = impressionData.networkName;
  // Logged before the filter, so payments that are not passed on still leave a trace.
  RevenueLog("revenue paid: ", adUnitId, network);
  // AdMob reports its own revenue; only the exact spellings MAX uses for it are filtered.
  if (network == "Google AdMob" || network == "Google AdMob " || network == "AdMob") return;
  RevenueLog("BeforeCondition revenue paid: ", adUnitId, network);
  // The parameters are written over in place each time: the same six, in this order.
  std::vector<AnalyticsParameter>& parameters = revenueParameters_;
  // Changes nothing once six entries exist, but keeps the indexes below valid if ReserveReportRoom
  // has not run.
  parameters.resize(6);
  SetParameter(parameters[0], "ad_platform", "AppLovin");
  SetParameter(parameters[1], "ad_source", network);
  SetParameter(parameters[2], "ad_unit_name", impressionData.adUnitIdentifier);
  SetParameter(parameters[3], "ad_format", impressionData.adFormat);
  // The amount stays in dollars per impression here, so 0.0025 is sent as 0.0025, while
  // SolarMaxReport sends 2.5 for the same payment.
  SetParameter(parameters[4], "value", impressionData.revenue);
  SetParameter(parameters[5], "currency", "USD");
  if (FirebaseAnalytics* analytics = Services::GetAnalytics()) {
    analytics->LogEvent("impressionCall");
    analytics->LogEvent("ad_impression", parameters);
  }
  RevenueLog("AfterCondition revenue paid: ", adUnitId, network);
}

void AdsManager::SolarReport(int& counter, const char* text, const std::string& network, const char* mediation,
                             const std::string& unit, int adType, double ecpm) {
  // Counted even when no Solar Engine is present, so the number in the log line is that of
  // payments seen, starting at 1 from a zero counter.
  counter += 1;
  // The line and the report are written over in place, keeping the room their texts have.
  char digits[12];
  std::string& line = solarLine_;
  // to_chars writes no terminating zero, so the digits are appended as a range. Twelve characters
  // hold any 32-bit int, whose longest form has eleven.
  line.assign(text).append(digits, std::to_chars(digits, digits + sizeof digits, counter).ptr);
  EditorLogger::Log(line);
  AdImpressionAttributes& report = solarReport_;
  report.adNetworkPlatform.assign(network);
  report.mediationPlatform.assign(mediation);
  // The report object is reused, so each field is set again, even the empty one; otherwise a value
  // could carry over from the previous report.
  report.adNetworkAppID.clear();
  report.adNetworkADID.assign(unit);
  report.adType = adType;
  report.ecpm = ecpm;
  report.currencyType.assign("USD");
  report.isRenderSuccess = true;
  if (SolarEngine* solar = Services::GetSolarEngine()) solar->TrackAdImpression(report);
}

// A payment of 0.0025 dollars becomes an ecpm of 2.5. The counter is passed by reference so that
// each format numbers its own impressions.
void AdsManager::SolarMaxReport(const std::string& unit, const MaxAdInfo& info, int adType, int& counter, const char* text) {
  // MAX reports dollars per impression; the report wants them per thousand impressions.
  SolarReport(counter, text, info.networkName, "MAX", unit, adType, info.revenue * 1000.0);
}

void AdsManager::onBannerAdRevenuePaidEventSolarSDK(const std::string& u, const MaxAdInfo& i) {
  SolarMaxReport(u, i, 5, BannerImpCount, "Banner ad record an impression");
}
void AdsManager::onMediumRectangleRevenuePaidEventSolarSDK(const std::string& u, const MaxAdInfo& i) {
  SolarMaxReport(u, i, 10, MRECImpCount, "Medium Rectangle ad record an impression");
}
void AdsManager::onInterstitialRevenuePaidEventSolarSDK(const std::string& u, const MaxAdInfo& i) {
  SolarMaxReport(u, i, 3, InterstitialImpCount, "Interstitial ad record an impression");
}
void AdsManager::OnRewardedAdRevenuePaidEventSolarSDK(const std::string& u, const MaxAdInfo& i) {
  SolarMaxReport(u, i, 1, RewardedImpCount, "Rewarded ad record an impression");
}
void AdsManager::OnAppOpenRevenuePaidEventSolarSDK(const std::string& u, const MaxAdInfo& i) {
  SolarMaxReport(u, i, 0, AppOpenImpCount, "AppOpen ad record an impression");
}

// These three differ only in the unit id they attach. They report to Solar Engine and do not pass
// through OnAdRevenuePaidEvent.
void AdsManager::onAdmobBanner1AdRevenuePaidEventBothFirebaseSolar(AdValue v) { admobSolarSDKEvent(admobBannerAdUnitId1, v); }
void AdsManager::onAdmobBanner2AdRevenuePaidEventBothFirebaseSolar(AdValue v) { admobSolarSDKEvent(admobBannerAdUnitId2, v); }
void AdsManager::onAdmobBigBannerAdRevenuePaidEventBothFirebaseSolar(AdValue v) { admobSolarSDKEvent(admobMediumRectAdUnitId, v); }

// A payment of 2500 micros is 0.0025 per impression, and 2500 / 1000 gives 2.5 per thousand, the
// same scale as the MAX reports. AdMob banners and rectangles count in BannerImpCount together
// with the MAX banner.
void AdsManager::admobSolarSDKEvent(const std::string& adUnitid, AdValue adInfo) {
  // Micros per impression are currency per thousand impressions once divided by 1000.
  SolarReport(BannerImpCount, "Banner ad record an impression", "AdMob", "Google", adUnitid, 5,
              static_cast<double>(adInfo.valueMicros) / 1000.0);
}
