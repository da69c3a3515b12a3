/*
 * Plays ad loads, shows and views as the ad knobs direct, with delays counted on clock_. A
 * full-screen ad goes from a load, which marks its format and unit ready, to a show, which uses
 * that mark up and leaves the closing to the screen. A banner or MREC view is created once and
 * then refreshes itself, visible only while it is both loaded and wanted. Where a step has a
 * ledger entry and an event, the entry is written first, so a handler finds it there.
 */
#include "runtime/sandbox/max_sandbox.h"

#include "runtime/sandbox/run_closing_steps.h"

namespace {
std::string Key(const std::string& format, const std::string& unit) { return format + "|" + unit; }
}  // namespace

MaxSandbox::MaxSandbox(AdKnobs& knobs, AdLedger& ledger, AdScreen& screen) : knobs_(knobs), ledger_(ledger), screen_(screen) {}

// A format not named here gets the MREC events, just as FormatText answers "MREC" for it.
MaxAdEvents& MaxSandbox::EventsOf(const std::string& format) {
  if (format == "interstitial") return Interstitial;
  if (format == "rewarded") return Rewarded;
  if (format == "appopen") return AppOpen;
  if (format == "banner") return Banner;
  return MRec;
}

const char* MaxSandbox::FormatText(const std::string& format) {
  if (format == "interstitial") return "INTER";
  if (format == "rewarded") return "REWARDED";
  if (format == "appopen") return "APPOPEN";
  if (format == "banner") return "BANNER";
  return "MREC";
}

// The placement is looked up by unit alone, so two formats sharing a unit would share its
// placement too.
MaxAdInfo MaxSandbox::Info(const std::string& format, const std::string& unit) const {
  const AdBehaviour& b = knobs_.Get("max", format);
  return MaxAdInfo{unit, FormatText(format), b.network, Placement(unit), b.revenue};
}

std::string MaxSandbox::Placement(const std::string& unit) const {
  auto it = placements_.find(unit);
  return it == placements_.end() ? "" : it->second;
}

void MaxSandbox::Record(const std::string& format, const std::string& unit, const std::string& event,
                        const std::string& outcome, double revenue) {
  ledger_.Add("max", format, unit, event, outcome, revenue, clock_.Now());
}

void MaxSandbox::InitializeSdk() {
  After(0.1, [this] {
    // Set before the event, so that a handler asking IsInitialized is told true.
    initialized_ = true;
    OnSdkInitializedEvent.Invoke(MaxSdkConfiguration{true});
  });
}

void MaxSandbox::LoadFullScreen(const std::string& format, const std::string& unit) {
  Record(format, unit, "request");
  // The latency is read at the request but the outcome only on completion, so a knob changed in
  // between decides how this load ends.
  After(knobs_.Get("max", format).latency, [this, format, unit] {
    const AdBehaviour& b = knobs_.Get("max", format);
    if (b.LoadFails()) {
      MaxErrorInfo error{b.LoadErrorCode(204), b.LoadErrorText()};
      Record(format, unit, "load-failed", error.message);
      EventsOf(format).OnAdLoadFailedEvent.Invoke(unit, error);
      return;
    }
    // Marked before the event, so that a handler may show the ad at once.
    ready_[Key(format, unit)] = true;
    Record(format, unit, "loaded");
    EventsOf(format).OnAdLoadedEvent.Invoke(unit, Info(format, unit));
  });
}

bool MaxSandbox::Ready(const std::string& format, const std::string& unit) const {
  auto it = ready_.find(Key(format, unit));
  return it != ready_.end() && it->second;
}

void MaxSandbox::ShowFullScreen(const std::string& format, const std::string& unit, const std::string& placement) {
  placements_[unit] = placement;
  const AdBehaviour& b = knobs_.Get("max", format);
  MaxAdInfo info = Info(format, unit);
  MaxAdEvents& events = EventsOf(format);
  // The first reason that holds is the one reported: an ad that is not ready says so even while
  // another is on screen.
  std::string why = !Ready(format, unit) ? "the ad is not ready" : screen_.Busy() ? "another ad is on screen"
                    : b.outcome == ShowOutcome::DisplayFailed ? "the ad failed to display" : "";
  if (!why.empty()) {
    Record(format, unit, "display-failed", why);
    // A refused show still uses up a loaded ad, so the next show needs a new load. The test keeps
    // an ad that was never loaded from gaining an entry in the map.
    if (Ready(format, unit)) ready_[Key(format, unit)] = false;
    events.OnAdDisplayFailedEvent.Invoke(unit, MaxErrorInfo{-23, why}, info);
    return;
  }
  ready_[Key(format, unit)] = false;
  bool watched = b.outcome == ShowOutcome::Watched;
  Record(format, unit, "shown", "", b.revenue);
  Record(format, unit, "paid", "", b.revenue);
  events.OnAdDisplayedEvent.Invoke(unit, info);
  events.OnAdRevenuePaidEvent.Invoke(unit, info);
  // An ad of length 30 closes after 30 when watched and after 15 otherwise. The behaviour is
  // captured by value, so changing the knobs during the show does not alter how it closes.
  screen_.Begin(watched ? b.length : b.length / 2, [this, format, unit, info, watched, b] {
    // Stays empty unless a rewarded ad was watched to its end.
    std::function<void()> reward;
    if (watched && format == "rewarded")
      reward = [this, format, unit, info] {
        Record(format, unit, "reward");
        Rewarded.OnAdReceivedRewardEvent.Invoke(unit, MaxReward{"coins", 1}, info);
      };
    std::string outcome = watched ? "watched" : "closed early";
    RunClosingSteps(b, reward, [this, format, unit, info, outcome] {
      Record(format, unit, "closed", outcome);
      EventsOf(format).OnAdHiddenEvent.Invoke(unit, info);
    });
  });
}

// Finds the view or makes it. std::map does not move its nodes as others are added, so the
// reference stays good for the refreshes that hold the view's address.
MaxSandbox::View& MaxSandbox::ViewOf(const std::string& format, const std::string& unit) {
  viewKey_.assign(format).append(1, '|').append(unit);
  auto it = views_.find(viewKey_);
  if (it == views_.end()) {
    it = views_.emplace(viewKey_, View{}).first;
    it->second.format = format;
    it->second.unit = unit;
  }
  return it->second;
}

// What Info reports, written into the view's own copy.
const MaxAdInfo& MaxSandbox::FreshInfo(View& v) {
  const AdBehaviour& b = knobs_.Get("max", v.format);
  MaxAdInfo& info = v.info;
  info.adUnitIdentifier.assign(v.unit);
  info.adFormat.assign(FormatText(v.format));
  info.networkName.assign(b.network);
  auto placement = placements_.find(v.unit);
  if (placement == placements_.end()) info.placement.clear();
  else info.placement.assign(placement->second);
  info.revenue = b.revenue;
  return info;
}

void MaxSandbox::CreateView(const std::string& format, const std::string& unit) {
  View& v = ViewOf(format, unit);
  // A second creation must stop here, or the view would get a second chain of refreshes.
  if (v.created) return;
  v.created = true;
  Record(format, unit, "created");
  View* view = &v;
  After(knobs_.Get("max", format).latency, [this, view] { RefreshView(*view); });
}

void MaxSandbox::RefreshView(View& v) {
  const std::string& format = v.format;
  const std::string& unit = v.unit;
  const AdBehaviour& b = knobs_.Get("max", format);
  MaxAdEvents& events = EventsOf(format);
  if (b.LoadFails()) {
    v.loaded = false;
    Record(format, unit, "load-failed", b.LoadErrorText());
    UpdateVisibility(v);
    // The view's failure event says "No fill." even for an error code, unlike its ledger entry.
    events.OnAdLoadFailedEvent.Invoke(unit, MaxErrorInfo{b.LoadErrorCode(204), "No fill."});
  } else {
    v.loaded = true;
    Record(format, unit, "loaded");
    UpdateVisibility(v);
    events.OnAdLoadedEvent.Invoke(unit, FreshInfo(v));
    // Tested after the loaded event, so a handler that shows or hides the view there decides
    // whether this refresh is paid.
    if (v.visible) {
      Record(format, unit, "paid", "", b.revenue);
      events.OnAdRevenuePaidEvent.Invoke(unit, FreshInfo(v));
    }
  }
  // A failed view retries at the refresh period too.
  View* view = &v;
  // With a latency of 1 and a refresh of 10, loads fall due at about 1, 11 and 21. A period of 0
  // ends the chain for good, since CreateView starts none for a view already created.
  if (b.refresh > 0) After(b.refresh, [this, view] { RefreshView(*view); });
}

void MaxSandbox::SetViewWanted(const std::string& format, const std::string& unit, bool wanted) {
  viewKey_.assign(format).append(1, '|').append(unit);
  auto it = views_.find(viewKey_);
  if (it == views_.end()) return;  // MAX ignores calls for views it never created
  // Kept even before the first load; RefreshView then makes the view visible once it has loaded.
  it->second.wanted = wanted;
  UpdateVisibility(it->second);
}

// Must follow each change of `loaded` or `wanted`. Only a real change reaches the ledger, so
// hiding a hidden view adds nothing.
void MaxSandbox::UpdateVisibility(View& v) {
  bool visible = v.created && v.loaded && v.wanted;
  if (visible == v.visible) return;
  v.visible = visible;
  Record(v.format, v.unit, visible ? "visible" : "hidden");
}

void MaxSandbox::Tick(double realDt) {
  clock_.Tick(realDt);
}
