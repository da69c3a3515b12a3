/*
 * Turns a finished run into money and shows the result. The death event starts ShowResults, which
 * waits, opens the panel, prices the run through Earnings, fills the texts and adds the total to
 * the stored cash. That total stays in totalMoneyabc for the reward panel, while Update keeps the
 * cash readout in step with the store.
 */
#include "driving/kt_game_over_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include "ads/kt_ads_controller.h"
#include "core/pref_keys.h"
#include "core/saturating.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"
#include "menus/rate_us_manager.h"
#include "platform/driving_template.h"
#include "platform/engine/culture_info.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/player_prefs.h"

namespace {
const HighwaySettings& Settings() { return DrivingTemplate::Get().Settings(); }

// Money of a category earned at a float rate, floored; FloorToInt saturates at the int range
// and reads NaN as 0, and a negative product pays nothing.
int Floored(float value) { return std::max(0, Mathf::FloorToInt(value)); }

// Text references are optional: an unassigned one is skipped, so a layout may leave some out.
void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}
}  // namespace

// The rates are read from the shared template settings on each call; the panel keeps no copy that
// could go stale.
int KT_GameOverPanel::totalDistanceMoneyMP() const { return Settings().totalDistanceMoneyMP; }
int KT_GameOverPanel::totalNearMissMoneyMP() const { return Settings().totalNearMissMoneyMP; }
int KT_GameOverPanel::totalOverspeedMoneyMP() const { return Settings().totalOverspeedMoneyMP; }
int KT_GameOverPanel::totalOppositeDirectionMP() const { return Settings().totalOppositeDirectionMP; }

void KT_GameOverPanel::OnEnable() {
  // Each death event starts its own routine, and each routine pays, so the event must be raised
  // once per run.
  diedListener_ = KT_PlayerHandler::OnPlayerDied.Add([this](KT_PlayerHandler* h) { StartRoutine(ShowResults(h)); });
}

void KT_GameOverPanel::OnDisable() { KT_PlayerHandler::OnPlayerDied.Remove(diedListener_); }

// Prices each category separately and floors it before any summing: 12.5 overspeed at a rate of 5
// gives 62.5 and pays 62. A negative product pays 0, so one category cannot reduce another.
KT_GameOverPanel::Money KT_GameOverPanel::Earnings(const KT_PlayerHandler& run) const {
  Money m;
  m.distance = Floored(run.distance * static_cast<float>(totalDistanceMoneyMP()));
  // A whole count at a whole rate: exact in 64 bits, so there is nothing to floor, and it is
  // not narrowed to a float, which would round products above 2^24.
  m.nearMiss = std::max(0, Saturating::Clamp(int64_t{run.nearMisses} * totalNearMissMoneyMP()));
  m.overspeed = Floored(run.highSpeedTotal * static_cast<float>(totalOverspeedMoneyMP()));
  m.opposite = Floored(run.opposideDirectionTotal * static_cast<float>(totalOppositeDirectionMP()));
  return m;
}

Routine KT_GameOverPanel::ShowResults(Ref<KT_PlayerHandler> run) {
  // Real time, so the delay passes even when the game's time scale is 0.
  co_await RealSeconds(1.0f);
  if (KT_GamePlayHandler* gp = KT_GamePlayHandler::Instance()) gp->gameover = true;
  if (content) content->SetActive(true);
  if (KT_AdsController* ads = KT_AdsController::Instance.Get()) ads->ShowBigBannerAd();
  // The car may be destroyed during the wait. The panel is open by then, but nothing is priced or
  // paid, and the texts and totalMoneyabc keep their earlier values.
  if (!run) co_return;
  Money money = Earnings(*run);
  FillTexts(*run, money);
  // Stored because money ends with this routine, while AftyerRewVid needs the total later.
  totalMoneyabc = money.Total();
  // Saturates instead of wrapping: cash near the int maximum stops there. This writes the store
  // directly and raises no allCashUpdate, so listeners to that event are not told; the panel's own
  // readout polls instead.
  PlayerPrefs::SetInt(PrefKeys::Currency, Saturating::Add(PlayerPrefs::GetInt(PrefKeys::Currency, 0), totalMoneyabc));
  if (rateUsManager* prompt = rateUsManager::instance.Get()) prompt->activeRateUs();
}

void KT_GameOverPanel::FillTexts(const KT_PlayerHandler& run, const Money& money) {
  auto n0 = [](double v) { return CultureInfo::FormatNumber(v, "F0"); };
  // Floored first because F0 rounds: 1999.7 must read 1999, as it does on the dashboard, not 2000.
  SetText(totalScore, n0(std::floor(run.score)));
  // Rounding here is for display only. Earnings uses the full values, so money recomputed from the
  // shown figures can differ slightly.
  SetText(totalDistance, CultureInfo::FormatNumber(run.distance, "F2"));
  SetText(totalNearMiss, std::to_string(run.nearMisses));
  SetText(totalOverspeed, CultureInfo::FormatNumber(run.highSpeedTotal, "F1"));
  SetText(totalOppositeDirection, CultureInfo::FormatNumber(run.opposideDirectionTotal, "F1"));
  SetText(totalDistanceMoney, std::to_string(money.distance));
  SetText(totalNearMissMoney, std::to_string(money.nearMiss));
  SetText(totalOverspeedMoney, std::to_string(money.overspeed));
  SetText(totalOppositeDirectionMoney, std::to_string(money.opposite));
  SetText(totalMoney, std::to_string(money.Total()));
}

void KT_GameOverPanel::Update() {
  // Read from the store each frame, so the payment in ShowResults and changes made elsewhere
  // appear without an event.
  if (currency) currency->text = std::to_string(PlayerPrefs::GetInt(PrefKeys::Currency, 0));
}

void KT_GameOverPanel::DoubleReward() { AftyerRewVid(); }

// Needs a completed ShowResults, which sets the amount printed here. Hiding the button keeps it
// from being pressed again for the same result.
void KT_GameOverPanel::AftyerRewVid() {
  if (RewPanel) RewPanel->SetActive(true);
  if (DoubleRewBtn) DoubleRewBtn->SetActive(false);
  SetText(RewTxt, std::to_string(totalMoneyabc));
}

void KT_GameOverPanel::describe(TypeBuilder<KT_GameOverPanel>& t) {
  using P = KT_GameOverPanel;
  // The four rates are registered as properties because they are computed from the settings and
  // have no field behind them.
  t.field("content", &P::content)
      .field("totalScore", &P::totalScore)
      .field("subTotalMoney", &P::subTotalMoney)
      .field("totalMoney", &P::totalMoney)
      .field("totalDistance", &P::totalDistance)
      .field("totalNearMiss", &P::totalNearMiss)
      .field("totalOverspeed", &P::totalOverspeed)
      .field("totalOppositeDirection", &P::totalOppositeDirection)
      .field("currency", &P::currency)
      .field("totalDistanceMoney", &P::totalDistanceMoney)
      .field("totalNearMissMoney", &P::totalNearMissMoney)
      .field("totalOverspeedMoney", &P::totalOverspeedMoney)
      .field("totalOppositeDirectionMoney", &P::totalOppositeDirectionMoney)
      .field("RewTxt", &P::RewTxt)
      .field("RewPanel", &P::RewPanel)
      .field("DoubleRewBtn", &P::DoubleRewBtn)
      .field("totalMoneyabc", &P::totalMoneyabc)
      .property("totalDistanceMoneyMP", &P::totalDistanceMoneyMP)
      .property("totalNearMissMoneyMP", &P::totalNearMissMoneyMP)
      .property("totalOverspeedMoneyMP", &P::totalOverspeedMoneyMP)
      .property("totalOppositeDirectionMP", &P::totalOppositeDirectionMP)
      .op("DoubleReward", &P::DoubleReward)
      .op("AftyerRewVid", &P::AftyerRewVid);
}
