#pragma once
// fuelPanel: the refill offer shared by the fuel panel and the repair panel. Pages: the
// offer (First, with the purchase buttons) -> refilling (Second) -> done (Third, with the
// continue button that completes the refill or repair). The refill happens only on
// continue. Every path costs one of: 1500 coins, a watched rewarded ad, or nothing for a
// car made permanent (no fuel burn, or no hits) across launches.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

enum class PanelType { FuelPanel = 0, RepairPanel = 1 };

class fuelPanel : public Component {
 public:
  PanelType panelType = PanelType::FuelPanel;
  Ref<GameObject> First;
  Ref<GameObject> Second;
  Ref<GameObject> Third;
  Ref<GameObject> RefillImage;
  Ref<GameObject> PurchaseBtns;
  Ref<GameObject> ContinueBtn;
  Ref<GameObject> NotEnoughCash;

  void PanelOpen();
  void CashBtnClicked();
  void RewardBtnClicked();
  void RewardFuel();
  void ShowInter();
  void ShowContinue();
  // The permanent-refill button: the refill page, then the car's per-car flag for good.
  void PermanentRefill();

  static constexpr int kPrice = 1500;
  static void describe(TypeBuilder<fuelPanel>& t);

 private:
  void ShowRefilling();
  void AfterRealSeconds(float seconds, void (fuelPanel::*step)());
};
