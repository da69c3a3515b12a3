#pragma once
// PromoAdsRemove: opens a review panel each time its object is enabled, until the rating
// prompt has been answered.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

class PromoAdsRemove : public Component {
 public:
  static inline int tempCountForPromotionRateUs = 3;

  int showCount = 0;
  Ref<GameObject> ReviewPanel;
  bool isReview = false;

  void OnEnable() override;
  void SetCountToMax() { tempCountForPromotionRateUs = showCount; }

  static void describe(TypeBuilder<PromoAdsRemove>& t);
};
