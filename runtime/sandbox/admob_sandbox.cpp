/*
 * Plays ad loads, shows and consent from knob settings. Load waits out the latency on clock_, then
 * reports an error or hands over an ad, whose Show takes the shared AdScreen and finishes in the
 * closure left there. Banner views run their own chain of answers on the same clock. Ledger
 * entries are written at once through Record, while callbacks go through Deliver, which runs them
 * on the spot or queues them in posted_, so an entry can precede its callback. Ads, views and the
 * consent object hold a plain reference to the sandbox, which must outlive them.
 */
#include "runtime/sandbox/admob_sandbox.h"

#include "platform/engine/main_thread.h"
#include "runtime/sandbox/run_closing_steps.h"

std::string AdError::ToString() const { return "LoadAdError(code=" + std::to_string(code) + ", message=" + message + ")"; }
std::string FormError::ToString() const { return "FormError(code=" + std::to_string(code) + ", message=" + message + ")"; }

namespace {
bool IsRewardedKind(AdMobFormat f) { return f == AdMobFormat::Rewarded || f == AdMobFormat::RewardedInterstitial; }

// A single-use ad. It must be owned by a shared_ptr, as Show calls shared_from_this; the queued
// events and the screen's closing work hold that pointer, so the ad lives until it has closed even
// if the game drops it.
class SandboxFullScreenAd : public AdMobFullScreenAd, public std::enable_shared_from_this<SandboxFullScreenAd> {
 public:
  SandboxFullScreenAd(AdMobSandbox& owner, AdMobFormat format, std::string unit)
      : owner_(owner), format_(format), unit_(std::move(unit)) {}
  AdMobFormat Format() const override { return format_; }
  const std::string& AdUnitId() const override { return unit_; }
  // Only bars later shows: an ad already on screen runs to its end and still raises its closing
  // events.
  void Destroy() override { destroyed_ = true; }

  void Show(std::function<void(AdReward)> onEarned) override {
    const char* name = AdMobSandbox::FormatName(format_);
    const AdBehaviour& b = owner_.Knobs().Get("admob", name);
    auto self = shared_from_this();
    // The first matching reason wins. A refusal leaves used_ alone, so an ad turned away because
    // the screen was busy can still be shown later.
    std::string why = destroyed_ ? "the ad was destroyed" : used_ ? "the ad was already shown"
                      : owner_.Screen().Busy() ? "another ad is on screen"
                      : b.outcome == ShowOutcome::DisplayFailed ? "the ad failed to display" : "";
    if (!why.empty()) {
      owner_.Record(name, unit_, "display-failed", why);
      owner_.Deliver([self, why] { self->OnAdFullScreenContentFailed.Invoke(AdError{1, why}); });
      return;
    }
    used_ = true;
    bool watched = b.outcome == ShowOutcome::Watched;
    owner_.Record(name, unit_, "shown", "", b.revenue);
    // Revenue becomes whole millionths, and since the cast truncates, the added 0.5 rounds to the
    // nearest: 0.0125 gives 12500.5, then 12500.
    AdValue paid{static_cast<int64_t>(b.revenue * 1e6 + 0.5), "USD"};
    owner_.Deliver([self, paid] {
      self->OnAdFullScreenContentOpened.Invoke();
      self->OnAdImpressionRecorded.Invoke();
      self->OnAdPaid.Invoke(paid);
    });
    // An ad closed early stays up for half its length, 15 seconds instead of 30. The closure
    // copies b, so knobs changed while the ad is up do not alter how it closes.
    owner_.Screen().Begin(watched ? b.length : b.length / 2, [self, b, watched, onEarned, name] {
      AdMobSandbox& o = self->owner_;
      std::string unit = self->unit_;
      // Stays empty unless the ad was watched, its format is a rewarded one and the caller gave a
      // callback; without a callback no reward entry is recorded either.
      std::function<void()> reward;
      if (watched && IsRewardedKind(self->format_) && onEarned)
        reward = [&o, name, unit, onEarned] {
          o.Record(name, unit, "reward");
          o.Deliver([onEarned] { onEarned(AdReward{"coins", 1}); });
        };
      std::string outcome = watched ? "watched" : "closed early";
      RunClosingSteps(b, reward, [&o, self, name, unit, outcome] {
        o.Record(name, unit, "closed", outcome);
        o.Deliver([self] { self->OnAdFullScreenContentClosed.Invoke(); });
      });
    });
  }

 private:
  AdMobSandbox& owner_;
  AdMobFormat format_;
  std::string unit_;
  bool used_ = false;
  bool destroyed_ = false;
};

class SandboxBannerView : public AdMobBannerView, public std::enable_shared_from_this<SandboxBannerView> {
 public:
  SandboxBannerView(AdMobSandbox& owner, std::string unit, AdSize size)
      : owner_(owner), unit_(std::move(unit)), format_(size.width == 300 && size.height == 250 ? "mrec" : "banner") {}
  const std::string& AdUnitId() const override { return unit_; }

  void LoadAd(AdRequest) override {
    if (destroyed_) return;
    const AdBehaviour& b = owner_.Knobs().Get("admob", format_);
    std::weak_ptr<SandboxBannerView> weak = shared_from_this();
    // Makes earlier timers stale: once a second LoadAd raises the count to 2, an answer or refresh
    // scheduled under 1 no longer matches and does nothing, so two refresh chains never run side
    // by side.
    int generation = ++loadGeneration_;
    owner_.After(b.latency, [weak, generation] {
      if (auto self = weak.lock(); self && generation == self->loadGeneration_) self->Answer(true);
    });
  }
  void Show() override { SetWanted(true); }
  void Hide() override { SetWanted(false); }
  void SetPosition(AdPosition) override {}
  void Destroy() override {
    destroyed_ = true;
    SetVisible();
  }

 private:
  // first is true for the answer to LoadAd and false for a refresh. A failed refresh is recorded
  // but raises no event, and it leaves loaded_ as it was, so a banner already visible stays
  // visible.
  void Answer(bool first) {
    if (destroyed_) return;
    const AdBehaviour& b = owner_.Knobs().Get("admob", format_);
    auto self = shared_from_this();
    if (std::optional<AdError> error = AdMobSandbox::LoadError(b, unit_)) {
      owner_.Record(format_, unit_, "load-failed", error->message);
      if (first) owner_.Deliver([self, error = *error] { self->OnBannerAdLoadFailed.Invoke(error); });
    } else {
      loaded_ = true;
      owner_.Record(format_, unit_, "loaded");
      SetVisible();
      AdValue paid{static_cast<int64_t>(b.revenue * 1e6 + 0.5), "USD"};
      owner_.Record(format_, unit_, "paid", "", b.revenue);
      owner_.Deliver([self, paid] {
        self->OnBannerAdLoaded.Invoke();
        self->OnAdPaid.Invoke(paid);
      });
    }
    // The next round is scheduled after a failure too, so a banner that got no ad can fill later.
    // The weak pointer keeps this endless chain from holding a released view alive.
    if (b.refresh > 0) {
      std::weak_ptr<SandboxBannerView> weak = self;
      int generation = loadGeneration_;
      owner_.After(b.refresh, [weak, generation] {
        if (auto s = weak.lock(); s && generation == s->loadGeneration_) s->Answer(false);
      });
    }
  }
  void SetWanted(bool wanted) {
    wanted_ = wanted;
    SetVisible();
  }
  // Works out visibility from the three flags and records only a change: Show before the first
  // load writes nothing, and the load then writes "visible".
  void SetVisible() {
    bool visible = loaded_ && wanted_ && !destroyed_;
    if (visible == visible_) return;
    visible_ = visible;
    owner_.Record(format_, unit_, visible ? "visible" : "hidden");
  }

  AdMobSandbox& owner_;
  std::string unit_;
  std::string format_;
  bool loaded_ = false, wanted_ = true, visible_ = false, destroyed_ = false;
  int loadGeneration_ = 0;
};

// Matches the knob's text exactly, in lower case; other text counts as Unknown.
ConsentStatus StatusFrom(const std::string& s) {
  if (s == "notrequired") return ConsentStatus::NotRequired;
  if (s == "required") return ConsentStatus::Required;
  if (s == "obtained") return ConsentStatus::Obtained;
  return ConsentStatus::Unknown;
}

class SandboxConsent : public ConsentInformation {
 public:
  explicit SandboxConsent(AdMobSandbox& owner) : owner_(owner) {}
  void Update(ConsentRequestParameters, std::function<void(std::optional<FormError>)> onUpdated) override {
    const ConsentKnobs& k = owner_.Knobs().consent;
    status_ = StatusFrom(k.status);
    std::optional<FormError> error;
    if (k.updateError != 0) error = FormError{k.updateError, "Consent information update failed."};
    owner_.Deliver([onUpdated, error] { onUpdated(error); });
  }
  bool IsConsentFormAvailable() const override { return owner_.Knobs().consent.formAvailable; }
  ConsentStatus GetConsentStatus() const override { return status_; }
  void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) override {
    const ConsentKnobs& k = owner_.Knobs().consent;
    if (k.formError != 0) {
      FormError e{k.formError, "Consent form failed to load."};
      owner_.Deliver([onLoaded, e] { onLoaded(nullptr, e); });
      return;
    }
    auto form = std::make_shared<Form>(*this);
    owner_.Deliver([onLoaded, form] { onLoaded(form, std::nullopt); });
  }

 private:
  struct Form : ConsentForm {
    explicit Form(SandboxConsent& c) : consent(c) {}
    // The player answers the form at once; their answer is recorded as obtained consent.
    void Show(std::function<void(std::optional<FormError>)> onDismissed) override {
      // Set before the dismissal is delivered, so that a handler asking GetConsentStatus finds
      // Obtained. A later Update replaces it with the knob's status.
      consent.status_ = ConsentStatus::Obtained;
      consent.owner_.CountConsentForm();
      consent.owner_.Deliver([onDismissed] { onDismissed(std::nullopt); });
    }
    SandboxConsent& consent;
  };
  AdMobSandbox& owner_;
  ConsentStatus status_ = ConsentStatus::Unknown;
};
}  // namespace

// The names serve both as knob keys and as ledger formats. They are string literals, so closures
// that run much later may keep the bare pointer.
const char* AdMobSandbox::FormatName(AdMobFormat f) {
  switch (f) {
    case AdMobFormat::Interstitial: return "interstitial";
    case AdMobFormat::Rewarded: return "rewarded";
    case AdMobFormat::RewardedInterstitial: return "rewardedinterstitial";
    case AdMobFormat::AppOpen: return "appopen";
  }
  return "interstitial";
}

AdMobSandbox::AdMobSandbox(AdKnobs& knobs, AdLedger& ledger, AdScreen& screen)
    : knobs_(knobs), ledger_(ledger), screen_(screen), consent_(std::make_unique<SandboxConsent>(*this)) {}

AdMobSandbox::~AdMobSandbox() = default;

// Freed slots are reused before posted_ grows: with events in slots 0, 1 and 2, running slot 1
// frees it, and the next Post fills it again.
void AdMobSandbox::Post(InplaceAction event) {
  uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<uint32_t>(posted_.size());
    posted_.push_back(std::move(event));
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    posted_[slot] = std::move(event);
  }
  // A sandbox pointer and a slot number: small and plain enough for std::function to hold
  // without allocating. The sandbox outlives the engine's queue of posts.
  MainThread::Post([this, slot] { RunPosted(slot); });
}

void AdMobSandbox::RunPosted(uint32_t slot) {
  // Taken out first: the event may deliver more, which may reuse the slot.
  InplaceAction event = std::move(posted_[slot]);
  freeSlots_.push_back(slot);
  event();
}

void AdMobSandbox::Record(const std::string& format, const std::string& unit, const std::string& event,
                          const std::string& outcome, double revenue) {
  ledger_.Add("admob", format, unit, event, outcome, revenue, clock_.Now());
}

void AdMobSandbox::Initialize(std::function<void()> onComplete) {
  ++initializeCalls_;
  After(0, [this, onComplete] {
    initialized_ = true;
    if (onComplete) Deliver(onComplete);
  });
}

std::optional<AdError> AdMobSandbox::LoadError(const AdBehaviour& b, const std::string& adUnitId) {
  // The real SDK refuses a request without a unit id before it reaches a server.
  if (adUnitId.empty()) return AdError{kInvalidRequest, "Invalid request: the ad unit id is empty."};
  if (b.LoadFails()) return AdError{b.LoadErrorCode(kNoFill), b.LoadErrorText()};
  return std::nullopt;
}

void AdMobSandbox::Load(AdMobFormat format, const std::string& adUnitId, AdRequest, LoadCallback onLoaded) {
  const char* name = FormatName(format);
  Record(name, adUnitId, "request");
  // The latency is read when the request is made but the outcome when it is answered, so a knob
  // changed in between decides this load.
  After(knobs_.Get("admob", name).latency, [this, format, adUnitId, onLoaded, name] {
    const AdBehaviour& b = knobs_.Get("admob", name);
    if (std::optional<AdError> error = LoadError(b, adUnitId)) {
      Record(name, adUnitId, "load-failed", error->message);
      Deliver([onLoaded, error] { onLoaded(nullptr, error); });
      return;
    }
    Record(name, adUnitId, "loaded");
    std::shared_ptr<AdMobFullScreenAd> ad = std::make_shared<SandboxFullScreenAd>(*this, format, adUnitId);
    Deliver([onLoaded, ad] { onLoaded(ad, std::nullopt); });
  });
}

std::shared_ptr<AdMobBannerView> AdMobSandbox::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition) {
  auto view = std::make_shared<SandboxBannerView>(*this, adUnitId, size);
  // The same size test as in the view's constructor. The two must agree, or "created" would be
  // filed under another format than the view's later entries.
  Record(size.width == 300 && size.height == 250 ? "mrec" : "banner", adUnitId, "created");
  return view;
}

ConsentInformation& AdMobSandbox::Consent() { return *consent_; }

// Moves load latencies and banner refreshes on; the shared AdScreen is not advanced here and needs
// its own Tick.
void AdMobSandbox::Tick(double realDt) {
  clock_.Tick(realDt);
}
