/*
 * Sells paints, wheels and upgrade levels for the ModApplier that FindObjectOfType returns, with
 * cash, ownership and choices kept in PlayerPrefs. A purchase is checked against the car, charged
 * through Spend, then recorded, and Apply is called on the car last. Paints and wheels share
 * BuyOwned; the three upgrades share Upgrade.
 */
#include "platform/driving_template.h"

#include <limits>
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"

namespace {
constexpr const char* kCurrency = "Currency";
}  // namespace

ModApplier* CarModShop::Car() const { return FindObjectOfType<ModApplier>(); }

bool CarModShop::Spend(int price) {
  int cash = PlayerPrefs::GetInt(kCurrency, 0);
  // Cash equal to the price is enough and leaves 0; a negative price is refused because
  // subtracting it would add cash.
  if (price < 0 || cash < price) {
    if (GameObject* panel = notEnoughCash.Get()) panel->SetActive(true);
    return false;
  }
  PlayerPrefs::SetInt(kCurrency, cash - price);
  return true;
}

// An entry already owned is selected again without a charge.
void CarModShop::BuyOwned(int index, int count, const char* ownedSuffix, const char* selectedSuffix, int price) {
  ModApplier* car = Car();
  if (!car || index < 0 || index >= count) return;
  const std::string owned = car->Key(ownedSuffix) + std::to_string(index);
  // The first entry is what the car came with.
  if (index != 0 && PlayerPrefs::GetInt(owned, 0) != 1) {
    if (!Spend(price)) return;
    PlayerPrefs::SetInt(owned, 1);
  }
  PlayerPrefs::SetInt(car->Key(selectedSuffix), index);
  car->Apply();
}

void CarModShop::BuyPaint(int index) {
  if (ModApplier* car = Car()) BuyOwned(index, static_cast<int>(car->paints.size()), "OwnedColor", "BodyColor", paintPrice);
}

void CarModShop::BuyWheel(int index) {
  if (ModApplier* car = Car()) BuyOwned(index, static_cast<int>(car->wheels.size()), "OwnedWheel", "SelectedWheel", wheelPrice);
}

void CarModShop::Upgrade(const char* suffix) {
  ModApplier* car = Car();
  if (!car) return;
  int level = car->Level(suffix);
  if (level >= car->maxLevel) return;
  // The price grows with the level: at upgradePrice 100, going from level 2 to 3 costs 300. The
  // wider type keeps the product from overflowing before the check below, which drops a price
  // beyond int without showing the panel.
  long long price = static_cast<long long>(upgradePrice) * (level + 1);
  if (price > std::numeric_limits<int>::max() || !Spend(static_cast<int>(price))) return;
  PlayerPrefs::SetInt(car->Key(suffix), level + 1);
  car->Apply();
}

void CarModShop::UpgradeSpeed() { Upgrade("SpeedLevel"); }
void CarModShop::UpgradeHandling() { Upgrade("HandlingLevel"); }
void CarModShop::UpgradeBrake() { Upgrade("BrakeLevel"); }

void CarModShop::describe(TypeBuilder<CarModShop>& t) {
  t.field("paintPrice", &CarModShop::paintPrice)
      .field("wheelPrice", &CarModShop::wheelPrice)
      .field("upgradePrice", &CarModShop::upgradePrice)
      .field("notEnoughCash", &CarModShop::notEnoughCash)
      .op("BuyPaint", &CarModShop::BuyPaint)
      .op("BuyWheel", &CarModShop::BuyWheel)
      .op("UpgradeSpeed", &CarModShop::UpgradeSpeed)
      .op("UpgradeHandling", &CarModShop::UpgradeHandling)
      .op("UpgradeBrake", &CarModShop::UpgradeBrake);
}
