/*
 * Plays the menu's rewards as a state machine that OnMenu advances by at most one step a call. A
 * change of scene handle starts a new visit at Arrive; StepOnce then taps buttons by path and
 * moves on through Go, which also stamps the time that Waited measures from. The usual path is
 * rating, bonus, spin wheel, fortune wheel and Away, which sends the second day back to Rate
 * before Done. Claims, prizes and doubles add up across visits, and Summary prints the totals.
 */
#include "apps/redline/reward_pilot.h"

#include <fmt/format.h>
#include <ostream>
#include "menus/review_handling.h"
#include "platform/engine/button.h"
#include "platform/engine/device.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/text.h"
#include "platform/engine/transform.h"
#include "rewards/dailybonus.h"
#include "rewards/fortune_wheel.h"
#include "rewards/spin_manager.h"
#include "rewards/timer_for_spin.h"
#include "runtime/core/engine.h"

namespace {
constexpr double kBeat = 0.5;      // s between two taps
// A duck on the fortune wheel offers to try again; a player takes it a few times in a row.
constexpr int kTryAgains = 3;
constexpr double kAdLimit = 30.0;  // s a rewarded ad may take
GameObject* Child(GameObject* root, const char* path) {
  Transform* t = root ? root->transform->Find(path) : nullptr;
  return t ? t->gameObject : nullptr;
}
constexpr int kDaysPerVisit = 2;
bool Shown(GameObject* go) { return go && go->activeInHierarchy(); }
// Tells whether the click was really made: a missing, hidden or non-interactable button gives
// false, and the steps use that to count a reward or to skip ahead.
bool Tap(GameObject* go) {
  Button* b = Shown(go) ? go->GetComponent<Button>() : nullptr;
  if (!b || !b->IsInteractable()) return false;
  b->Click();
  return true;
}
bool TapPath(const char* path) { return Tap(GameObject::Find(path)); }
std::string TextOf(GameObject* go) {
  Text* t = go ? go->GetComponent<Text>() : nullptr;
  return t ? t->text : std::string();
}
template <class T>
GameObject* RootOf() {
  T* c = FindObjectOfType<T>(true);
  return c ? c->gameObject : nullptr;
}
}  // namespace

// Restarts the wait even when `next` is the current step, which is how SpinOpen and FortuneWait
// give themselves a fresh one.
void RewardPilot::Go(Step next, double simSeconds) {
  step_ = next;
  since_ = simSeconds;
}

bool RewardPilot::OnMenu(double simSeconds) {
  Scene scene = SceneManager::GetActiveScene();
  // A visit is told by a handle other than the last one seen; while it stays the same, a finished
  // pilot stays at Done.
  if (scene.handle != sceneHandle_) {
    sceneHandle_ = scene.handle;
    Go(Step::Arrive, simSeconds);
  }
  if (step_ == Step::Done) return false;
  StepOnce(simSeconds);
  return step_ != Step::Done;
}

void RewardPilot::StepOnce(double t) {
  switch (step_) {
    case Step::Arrive:
      // The first visit plays at the device's own time; later ones begin 25 hours on, past the
      // 24-hour free turn that ResetRewardStatics sets.
      if (++visits_ > 1) Device::AdvanceClock(TimeSpan(25, 0, 0));
      dayOfVisit_ = 1;
      bonus_ = RootOf<Dailybonus>();
      spinWheel_ = RootOf<SpinManager>();
      fortune_ = RootOf<FortuneWheel>();
      rate_ = RootOf<ReviewHandling>();
      Go(Step::Rate, t);
      return;
    case Step::Rate:
      if (!Shown(rate_.Get())) return Go(Step::Bonus, t);
      if (!Waited(t, kBeat)) return;
      if (Tap(Child(rate_.Get(), "Buttons/Rate5"))) rated_ = fmt::format("five stars on menu visit {}", visits_);
      Go(Step::Bonus, t);
      return;
    case Step::Bonus: {
      GameObject* calendar = Child(bonus_.Get(), "Calendar");
      if (!calendar) return Go(Step::SpinOpen, t);
      if (!Waited(t, kBeat)) return;
      for (int i = 0; i < 7; ++i) {
        GameObject* claim = Child(calendar, fmt::format("Slot{}/Claim", i).c_str());
        // activeSelf and not Shown: in a closed calendar the slots are hidden through their
        // parent, yet a due slot's button is still switched on itself. One claim ends the loop, so
        // a pass claims at most one slot.
        if (!claim || !claim->activeSelf()) continue;
        // A slot comes due while the menu is up: the calendar opens from its menu button.
        if (!Shown(calendar) && !TapPath("Menu/Main/DailyBonus")) return Go(Step::SpinOpen, t);
        // Read before the tap, so that the difference afterwards is what the claim added to the
        // cash.
        int before = PlayerPrefs::GetInt("Currency", 0);
        if (!Tap(claim)) continue;
        ++bonusDays_;
        bonusCash_ += PlayerPrefs::GetInt("Currency", 0) - before;
        // bonusDays_ already includes this claim, so claims 2, 4 and 6 try for the ad. WatchesAds
        // comes first in the chain so that the button is not tapped on the first visit.
        if (WatchesAds() && bonusDays_ % 2 == 0 && Tap(Child(bonus_.Get(), "Popup/AdButton"))) {
          ++bonusAds_;
          return Go(Step::BonusAd, t);
        }
        return Go(Step::BonusClose, t);
      }
      Go(Step::BonusClose, t);
      return;
    }
    case Step::BonusAd:
      // The button's disappearance is taken as the end of the ad; if it stays, the step gives up
      // after kAdLimit.
      if (Shown(Child(bonus_.Get(), "Popup/AdButton")) && !Waited(t, kAdLimit)) return;
      Go(Step::BonusClose, t);
      return;
    case Step::BonusClose:
      if (!Waited(t, kBeat)) return;
      if (Shown(Child(bonus_.Get(), "Popup"))) Tap(Child(bonus_.Get(), "Popup/Close"));
      // Closing the calendar opens the spin panel once per install.
      if (Shown(Child(bonus_.Get(), "Calendar"))) Tap(Child(bonus_.Get(), "Calendar/Close"));
      Go(Step::SpinOpen, t);
      return;
    case Step::SpinOpen:
      if (!spinWheel_) return Go(Step::Away, t);
      if (!Waited(t, kBeat)) return;
      if (!Shown(spinWheel_.Get())) {
        if (!TapPath("Menu/Main/Spin")) return Go(Step::Away, t);
        return Go(Step::SpinOpen, t);
      }
      // With spare cash and no spin left, one bought spin per visit.
      if (PlayerPrefs::GetInt("SpinCount", 0) <= 0 && boughtOnVisit_ < visits_ &&
          PlayerPrefs::GetInt("Currency", 0) >= 2 * SpinManager::kSpinPrice && Tap(Child(spinWheel_.Get(), "BuySpin"))) {
        // Marks the visit and not the day, so both days of a visit share one purchase. Were the
        // price 100, the purchase would need 200 in cash.
        boughtOnVisit_ = visits_;
        ++spinsBought_;
      }
      // SpinCount is read again because the purchase above may have changed it.
      if (PlayerPrefs::GetInt("SpinCount", 0) <= 0 || !Tap(Child(spinWheel_.Get(), "SpinButton"))) return Go(Step::FortuneSpin, t);
      Go(Step::SpinWait, t);
      return;
    case Step::SpinWait:
      // The end display's animation unlocks the panel a second after the prize shows.
      if (!Shown(Child(spinWheel_.Get(), "RewardPanel")) || !Waited(t, 5.5)) {
        // The prize is read no sooner than 5.5 s after the spin. From then on the step looks each
        // frame, and at 10 s it goes to collect without recording a prize.
        if (Waited(t, 10.0)) Go(Step::SpinCollect, t);
        return;
      }
      spinPrizes_.push_back(TextOf(Child(spinWheel_.Get(), "RewardPanel/PrizeText")));
      // The sum already holds this prize, and both wheels share the one count: prize 1 from the
      // strip is collected, prize 2 from the fortune wheel may be doubled.
      if (WatchesAds() && (spinPrizes_.size() + fortunePrizes_.size()) % 2 == 0 && spinPrizes_.back() != "DUCK" &&
          Tap(Child(spinWheel_.Get(), "RewardPanel/Double"))) {
        pendingText_ = spinPrizes_.back();
        return Go(Step::SpinDouble, t);
      }
      Go(Step::SpinCollect, t);
      return;
    case Step::SpinDouble:
      // A changed prize text is the sign that the double came through; an unchanged one after 30 s
      // is collected as it stands and not counted.
      if (TextOf(Child(spinWheel_.Get(), "RewardPanel/PrizeText")) == pendingText_ && !Waited(t, kAdLimit)) return;
      if (TextOf(Child(spinWheel_.Get(), "RewardPanel/PrizeText")) != pendingText_) ++doubles_;
      Go(Step::SpinCollect, t);
      return;
    case Step::SpinCollect:
      if (!Waited(t, kBeat)) return;
      Tap(Child(spinWheel_.Get(), "RewardPanel/Collect"));
      // Go must come before the added second, since it overwrites since_; SpinOpen then waits 1.5
      // s in place of 0.5 s.
      Go(Step::SpinOpen, t);
      // A free-spin prize adds its spin a second after the collect.
      since_ += 1.0;
      return;
    case Step::FortuneSpin:
      if (!Shown(fortune_.Get())) return Go(Step::FortuneClose, t);
      if (!Waited(t, kBeat)) return;
      // Either a held spin or the timer's free one is enough. The step comes back here after a
      // settled prize, until neither is left.
      if (PlayerPrefs::GetInt("SpinAvail", 0) < 1 && !TimerForSpin::isSpinActivated) return Go(Step::FortuneClose, t);
      if (!Tap(Child(fortune_.Get(), "SpinButton"))) return Go(Step::FortuneClose, t);
      Go(Step::FortuneWait, t);
      return;
    case Step::FortuneWait:
      if (!Shown(Child(fortune_.Get(), "RewardPanel"))) {
        if (Waited(t, 20.0)) Go(Step::FortuneClose, t);
        return;
      }
      fortunePrizes_.push_back(TextOf(Child(fortune_.Get(), "RewardPanel/Text")));
      // Four ducks in a row give three retries, and the fourth is settled like another prize. Each
      // duck stays in the list and in the count that picks the doubles.
      if (fortunePrizes_.back() == "DUCK" && tryAgains_ < kTryAgains &&
          Tap(Child(fortune_.Get(), "RewardPanel/TryAgain"))) {
        ++tryAgains_;
        return Go(Step::FortuneWait, t);
      }
      tryAgains_ = 0;
      if (WatchesAds() && (spinPrizes_.size() + fortunePrizes_.size()) % 2 == 0 && Tap(Child(fortune_.Get(), "RewardPanel/Double"))) {
        pendingText_ = fortunePrizes_.back();
        return Go(Step::FortuneDouble, t);
      }
      Tap(Child(fortune_.Get(), "RewardPanel/Close"));
      Go(Step::FortuneSpin, t);
      return;
    case Step::FortuneDouble:
      if (Shown(Child(fortune_.Get(), "RewardPanel")) && TextOf(Child(fortune_.Get(), "RewardPanel/Text")) == pendingText_ &&
          !Waited(t, kAdLimit))
        return;
      if (TextOf(Child(fortune_.Get(), "RewardPanel/Text")) != pendingText_) ++doubles_;
      Go(Step::FortuneSpin, t);
      since_ += 1.0;  // the panel closes itself a second after the double
      return;
    case Step::FortuneClose:
      if (!Waited(t, kBeat)) return;
      if (Shown(Child(fortune_.Get(), "RewardPanel"))) Tap(Child(fortune_.Get(), "RewardPanel/Close"));
      // The spin panel's back button closes both wheels and shows the main page again.
      if (Shown(spinWheel_.Get()) && !Tap(Child(spinWheel_.Get(), "Back")) && !Waited(t, 5.0)) return;
      // Reached once Back took the tap, the panel was already hidden or 5 s went by; until then
      // Back is tried again each frame.
      Go(Step::Away, t);
      return;
    case Step::Away:
      if (dayOfVisit_ >= kDaysPerVisit) return Go(Step::Done, t);
      if (!Waited(t, kBeat)) return;
      ++dayOfVisit_;
      // The clock moves between pause and resume, so the app meets the new day when it resumes.
      Engine::Current().SetAppPaused(true);
      Device::AdvanceClock(TimeSpan(25, 0, 0));
      Engine::Current().SetAppPaused(false);
      // Back to Rate and not to Arrive, so the visit is not counted twice and the clock does not
      // move a second time.
      Go(Step::Rate, t);
      return;
    case Step::Done:
      return;
  }
}

void RewardPilot::Summary(std::ostream& out) const {
  auto list = [](const std::vector<std::string>& prizes) {
    std::string s;
    for (const auto& p : prizes) s += (s.empty() ? "" : ", ") + p;
    return s.empty() ? std::string("none") : s;
  };
  out << fmt::format("  daily bonus     {} day(s) claimed, {} cash, {} popup ad(s)\n", bonusDays_, bonusCash_, bonusAds_);
  out << fmt::format("  spin wheel      {} spin(s), {} bought: {}\n", spinPrizes_.size(), spinsBought_, list(spinPrizes_));
  out << fmt::format("  fortune wheel   {} spin(s): {}\n", fortunePrizes_.size(), list(fortunePrizes_));
  out << fmt::format("  prizes doubled  {}\n", doubles_);
  out << fmt::format("  rating prompt   {}\n", rated_.empty() ? std::string("not answered") : "answered with " + rated_);
}
