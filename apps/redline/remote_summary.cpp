/*
 * Tracks frame by frame whether the no-internet panel is up, and prints that beside the
 * remote-configuration result, which is read from the live component at the moment of the summary.
 */
#include "apps/redline/remote_summary.h"

#include <fmt/format.h>
#include <ostream>
#include "ads/ads_manager.h"
#include "analytics/my_firebase.h"
#include "runtime/sandbox/remote_services.h"

void ConnectionWatch::AfterFrame(double realDt) {
  const AdsManager* ads = AdsManager::Instance.Get();
  bool up = ads && ads->NoInternetPanel && ads->NoInternetPanel->activeInHierarchy();
  // Only the change from hidden to shown counts: frames up, up, hidden, up at 0.02 s give 2 shows
  // and 0.06 s. A missing manager or panel reads as hidden.
  if (up && !panelUp_) ++panelShown_;
  if (up) panelSeconds_ += realDt;
  panelUp_ = up;
}

void ConnectionWatch::Summary(std::ostream& out) const {
  const MyFirebase* remote = MyFirebase::Instance.Get();
  if (!remote) {
    out << "  remote config   no remote-configuration component\n";
  } else {
    bool services = RemoteServices::Active();
    out << fmt::format("  remote config   {} (F1 written {}, F2 written {}; {} dependency check(s), {} fetch(es))\n",
                       RemoteOutcomeName(remote->outcome), remote->fallbacksF1, remote->fallbacksF2,
                       services ? RemoteServices::App().Checks() : 0, services ? RemoteServices::Config().Fetches() : 0);
  }
  out << fmt::format("  no-internet     panel shown {} time(s), up {:.1f} s\n", panelShown_, panelSeconds_);
}
