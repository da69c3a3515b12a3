#pragma once
// AdKnobs: how the sandboxed ad networks behave, per network ("admob", "max") and format
// ("interstitial", "rewarded", "rewardedinterstitial", "appopen", "banner", "mrec").
// Defaults come from assets/sandbox/ads.json; a scenario changes them at run time with
// "ads max.interstitial fill=no latency=0.5 ...".

#include <map>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>

enum class ShowOutcome { Watched, ClosedEarly, DisplayFailed };
// Normal: reward, then close. Reordered: close first, then the reward.
enum class DeliveryOrder { Normal, Reordered };

struct AdBehaviour {
  bool fill = true;
  double latency = 0.5;        // real seconds from a load request to its answer
  int errorCode = 0;           // non-zero: loads fail with this code even when fill is on
  ShowOutcome outcome = ShowOutcome::Watched;
  double length = 3.0;         // real seconds on screen when watched; half of it when closed early
  double revenue = 0.001;      // US dollars per impression
  std::string network = "AppLovin";  // the network name MAX reports
  double refresh = 30.0;       // real seconds between banner refreshes; 0 never refreshes
  DeliveryOrder order = DeliveryOrder::Normal;
  bool duplicate = false;      // every closing event is delivered twice

  // A load fails without fill, and with an error code even when fill is on.
  bool LoadFails() const { return !fill || errorCode != 0; }
  // The failure's code: the knob's error code, or the network's own `noFillCode` without one.
  int LoadErrorCode(int noFillCode) const { return errorCode != 0 ? errorCode : noFillCode; }
  const char* LoadErrorText() const { return errorCode != 0 ? "Load error." : "No fill."; }
};

struct ConsentKnobs {
  std::string status = "required";  // unknown, notrequired, required, obtained
  bool formAvailable = true;
  int updateError = 0;  // non-zero: the consent-information update fails with this code
  int formError = 0;    // non-zero: loading the form fails with this code
};

class AdKnobs {
 public:
  static const std::vector<std::string>& Networks();
  static const std::vector<std::string>& Formats(const std::string& network);
  static bool Serves(const std::string& network, const std::string& format);

  AdKnobs();
  // Reads a file like assets/sandbox/ads.json; throws AssetError naming the file and JSON position.
  void LoadFile(const std::string& path);
  // One "key=value" setting; throws std::invalid_argument saying what was expected.
  void Apply(const std::string& network, const std::string& format, const std::string& setting);

  const AdBehaviour& Get(const std::string& network, const std::string& format) const;
  AdBehaviour& Edit(const std::string& network, const std::string& format);

  ConsentKnobs consent;
  bool maxUserConsent = true;

 private:
  void ReadBehaviour(const std::string& path, const nlohmann::json& j, const std::string& pointer, AdBehaviour& b);
  std::map<std::string, AdBehaviour> behaviours_;  // "network.format"
};
