/*
 * On each enable, opens the review panel and slows game time to 0.3, provided isReview is set, no
 * rating answer is stored and a panel is assigned; ReviewHandling::FillStars later returns the
 * scale to 1.
 */
#include "menus/promo_ads_remove.h"

#include "core/pref_keys.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"

void PromoAdsRemove::OnEnable() {
  if (!isReview || PlayerPrefs::GetInt(PrefKeys::RateUsStatus, 0) != 0 || !ReviewPanel) return;
  ReviewPanel->SetActive(true);
  Time::timeScale = 0.3f;
}

void PromoAdsRemove::describe(TypeBuilder<PromoAdsRemove>& t) {
  using P = PromoAdsRemove;
  t.field("showCount", &P::showCount)
      .field("ReviewPanel", &P::ReviewPanel)
      .field("isReview", &P::isReview)
      .staticField("tempCountForPromotionRateUs", &P::tempCountForPromotionRateUs)
      .op("SetCountToMax", &P::SetCountToMax);
}
