#pragma once
// KT_GameOverPanel: the results page of a highway run. One second of real time after the
// player handler announces the end of the run, it shows the totals and the money each
// earned, credits the total to the stored cash once, and offers a reward panel that repeats
// the total (the balance is not changed by it).

#include <cstdint>
#include "core/saturating.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"

class KT_PlayerHandler;

class KT_GameOverPanel : public Component {
 public:
  Ref<GameObject> content;
  Ref<Text> totalScore;
  Ref<Text> subTotalMoney;
  Ref<Text> totalMoney;
  Ref<Text> totalDistance;
  Ref<Text> totalNearMiss;
  Ref<Text> totalOverspeed;
  Ref<Text> totalOppositeDirection;
  Ref<Text> currency;
  Ref<Text> totalDistanceMoney;
  Ref<Text> totalNearMissMoney;
  Ref<Text> totalOverspeedMoney;
  Ref<Text> totalOppositeDirectionMoney;
  Ref<Text> RewTxt;
  Ref<GameObject> RewPanel;
  Ref<GameObject> DoubleRewBtn;
  int totalMoneyabc = 0;

  int totalDistanceMoneyMP() const;
  int totalNearMissMoneyMP() const;
  int totalOverspeedMoneyMP() const;
  int totalOppositeDirectionMP() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void DoubleReward();
  void AftyerRewVid();

  // The run's money by category; the total is their sum, saturating at the int maximum.
  // Floats are floored per category.
  struct Money {
    int distance = 0, nearMiss = 0, overspeed = 0, opposite = 0;
    int Total() const {
      return Saturating::Clamp(int64_t{distance} + int64_t{nearMiss} + int64_t{overspeed} + int64_t{opposite});
    }
  };
  Money Earnings(const KT_PlayerHandler& run) const;

  static void describe(TypeBuilder<KT_GameOverPanel>& t);

 private:
  Routine ShowResults(Ref<KT_PlayerHandler> run);
  void FillTexts(const KT_PlayerHandler& run, const Money& money);
  ListenerId diedListener_;
};
