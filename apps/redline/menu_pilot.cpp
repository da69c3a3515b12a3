/*
 * Plays the menu scene by finding buttons by their path and clicking them, at most one successful
 * tap per kTapGap. Frame looks at what is on screen: covering panels come first, then the idle
 * actions, then the page that is up. In the garage, Choose fixes a plan and a target car, and
 * Garage carries it out over several frames, one tap each. The plan lasts until it is carried out
 * or NewVisit clears it, so NewVisit has to be called whenever the menu scene is entered again.
 */
#include "apps/redline/menu_pilot.h"

#include "core/pref_keys.h"
#include "menus/kt_main_menu_handler.h"
#include "platform/driving_template.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_field.h"
#include "platform/engine/player_prefs.h"

namespace {
// Indexed by the Mode value, so the order must match that enum's first four values.
const char* const kModeButtons[] = {"Menu/Modes/OneWay", "Menu/Modes/TwoWay", "Menu/Modes/TimeAttack", "Menu/Modes/Bomb"};
const char* const kProfileName = "Autopilot";

// Active in the hierarchy: GameObject::Find skips inactive objects.
bool Shown(const char* path) { return GameObject::Find(path) != nullptr; }

int Cash() { return PlayerPrefs::GetInt(PrefKeys::Currency, 0); }

// Takes a build index. Index 2, the day highway, has no case of its own and lands in the default,
// as does an unknown index.
std::string SceneButton(int scene) {
  switch (scene) {
    case 3: return "Menu/Scenes/HighwayNight";
    case 4: return "Menu/Scenes/HighwayRain";
    case 5: return "Menu/Scenes/OpenWorld";
    default: return "Menu/Scenes/Highway";
  }
}
}  // namespace

// Clears what belongs to one visit. The purchase and trial totals and the time of the last tap
// carry on across visits.
void MenuPilot::NewVisit() {
  plan_ = Plan::None;
  triedAt_ = -1;
  triedThisVisit_ = false;
  modeTries_ = 0;
}

// False means nothing was clicked: the object is missing or inactive, has no Button, or the button
// is disabled. Callers use that to try another button or to try again next frame.
bool MenuPilot::Tap(const std::string& path) {
  GameObject* go = GameObject::Find(path);
  Button* button = go ? go->GetComponent<Button>() : nullptr;
  if (!button || !button->IsInteractable() || !button->IsActiveAndEnabled()) return false;
  button->Click();
  lastAction_ = "tapped " + path;
  return true;
}

// The index is not checked, so it must lie within the template's car list.
bool MenuPilot::OwnedOrFree(const KT_MainMenuHandler& menu, int index) const {
  const auto& cars = DrivingTemplate::Get().Cars();
  const CarEntry& car = cars[static_cast<size_t>(index)];
  return menu.Owned(index) || car.price < 1 || car.unlocked;
}

void MenuPilot::CountOwned(const KT_MainMenuHandler& menu) {
  carsOwned_ = 0;
  for (int i = 0; i < menu.CarCount(); ++i) carsOwned_ += OwnedOrFree(menu, i);
}

// The first-run flow and the panels that cover the menu, in the order a player clears them.
bool MenuPilot::Overlay() {
  // The name goes in before Save is tapped. If Save cannot be tapped, Overlay reports false and
  // Frame moves on to the idle actions and the page beneath.
  if (Shown("Menu/ProfileEntry")) {
    if (GameObject* field = GameObject::Find("Menu/ProfileEntry/NameField"))
      if (InputField* input = field->GetComponent<InputField>()) input->EndEdit(kProfileName);
    return Tap("Menu/ProfileEntry/Save");
  }
  if (Shown("DailyBonus/Popup")) return Tap("DailyBonus/Popup/Close");
  if (Shown("DailyBonus/Calendar")) return Tap("DailyBonus/Calendar/Close") || Tap("DailyBonus/Calendar/Back");
  if (Shown("SpinWheel")) return Tap("SpinWheel/Back");
  if (Shown("FortuneWheel")) return Tap("FortuneWheel/Back");
  if (Shown("Menu/NotEnoughCash")) return Tap("Menu/NotEnoughCash/Close");
  if (Shown("Menu/FreeCashBonus")) return Tap("Menu/FreeCashBonus/Close");
  if (Shown("Menu/Reward")) return Tap("Menu/Reward/Close");
  if (Shown("Menu/PrivacyNotice")) return Tap("Menu/PrivacyNotice/Accept");
  return false;
}

// Sets plan_ and target_ by priority: buy the cheapest locked car the cash covers, else try the
// first locked car on every fifth run, else select an owned one. On equal prices the lower index
// wins.
void MenuPilot::Choose(KT_MainMenuHandler& menu, int run, double simSeconds) {
  const auto& cars = DrivingTemplate::Get().Cars();
  const int count = menu.CarCount();
  int cheapest = -1;
  int firstLocked = -1;
  for (int i = 0; i < count; ++i) {
    if (OwnedOrFree(menu, i)) continue;
    if (firstLocked < 0) firstLocked = i;
    if (cheapest < 0 || cars[static_cast<size_t>(i)].price < cars[static_cast<size_t>(cheapest)].price) cheapest = i;
  }
  if (cheapest >= 0 && Cash() >= cars[static_cast<size_t>(cheapest)].price) {
    plan_ = Plan::Buy;
    target_ = cheapest;
    return;
  }
  // Runs count from 0, so with kTryEvery at 5 these are runs 4, 9, 14 and so on, once per visit.
  if (firstLocked >= 0 && !triedThisVisit_ && run % kTryEvery == kTryEvery - 1) {
    plan_ = Plan::TryNow;
    target_ = firstLocked;
    return;
  }
  // Drive the owned cars in turn, the newest most often: the run number picks among them.
  int owned[64];
  int n = 0;
  for (int i = 0; i < count && n < 64; ++i)
    if (OwnedOrFree(menu, i)) owned[n++] = i;
  plan_ = Plan::Select;
  // Integer division keeps the same car for four runs, one for each mode. With three owned cars,
  // runs 0-3 use the first, 4-7 the second, 8-11 the third, and run 12 the first again. With none
  // owned it falls back to index 0.
  target_ = n > 0 ? owned[(run / 4) % n] : 0;
  (void)simSeconds;
}

bool MenuPilot::Garage(KT_MainMenuHandler& menu, int run) {
  if (menu.carIndex != target_) {
    const int count = menu.CarCount();
    // Steps forward to the target, wrapping at the end. With 10 cars, from 8 to 1 is (1 - 8 + 10)
    // % 10 = 3 steps ahead against 7 back, so Next is tapped; a tie also goes to Next.
    const int ahead = (target_ - menu.carIndex + count) % count;
    return Tap(ahead <= count - ahead ? "Menu/Garage/Next" : "Menu/Garage/Previous");
  }
  switch (plan_) {
    case Plan::Buy: {
      // Cash is read before the tap because the price paid is worked out as the difference
      // afterwards, and counted when the car has really become owned.
      const int before = Cash();
      if (!Tap("Menu/Garage/Buy")) return false;
      if (menu.Owned(target_)) {
        ++purchases_;
        spent_ += before - Cash();
        lastAction_ = "bought " + DrivingTemplate::Get().Cars()[static_cast<size_t>(target_)].name;
      }
      // Back to None, so the next garage frame chooses afresh and may buy another car if the cash
      // still allows.
      plan_ = Plan::None;
      return true;
    }
    case Plan::TryNow:
      // Marked before the tap, so a button that refuses also uses up this visit's attempt and
      // Choose goes on to an owned car.
      triedThisVisit_ = true;
      if (!Tap("Menu/Garage/Lock/TryNow")) return plan_ = Plan::None, false;
      ++trials_;
      plan_ = Plan::None;
      return true;
    default:
      (void)run;
      return Tap("Menu/Garage/Select");
  }
}

bool MenuPilot::Frame(double simSeconds, int run, int mode, int scene) {
  if (simSeconds - lastTap_ < kTapGap) return false;
  KT_MainMenuHandler* menu = KT_MainMenuHandler::Instance();
  if (!menu) return false;
  if (Shown("Loading")) return true;
  bool acted = Overlay();
  if (!acted && idleActions) acted = idleActions(simSeconds);
  if (!acted) {
    if (Shown("Menu/Main")) {
      acted = Tap("Menu/Main/Play");
    } else if (Shown("Menu/Garage")) {
      CountOwned(*menu);
      // A try-now ad that earned nothing leaves the garage as it was: drive an own car then.
      if (triedAt_ >= 0 && simSeconds - triedAt_ < kAdPatience) return false;
      if (plan_ == Plan::None) Choose(*menu, run, simSeconds);
      // Read before Garage, which clears the plan once the try-now button is tapped. A paging tap
      // leaves the plan at TryNow, so the wait for the ad does not start early.
      const bool trying = plan_ == Plan::TryNow;
      acted = Garage(*menu, run);
      if (acted && trying && plan_ == Plan::None) triedAt_ = simSeconds;
    } else if (Shown("Menu/Modes")) {
      triedAt_ = -1;
      // The counter advances on each attempt. If mode 2 is refused or leaves this page up, the
      // next attempt is (2 + 1) % 4 = 3.
      acted = Tap(kModeButtons[(mode + modeTries_++) % 4]);
    } else if (Shown("Menu/Scenes")) {
      acted = Tap(SceneButton(scene)) || Tap("Menu/Scenes/Highway");
      scenesChosen_ += acted;
    } else {
      acted = Tap("Menu/Store/Close");
    }
  }
  // A failed tap does not start the gap, so the pilot looks again on the very next frame.
  if (acted) lastTap_ = simSeconds;
  return Shown("Loading");
}
