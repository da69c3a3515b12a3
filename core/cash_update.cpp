/*
 * Shows stored amounts as text and animates them with a coroutine. OnEnable subscribes to the
 * wallet's events; an event, like Start, runs updateCash or updateBounty, which writes the stored
 * number and then starts CountUp. Nothing here writes to the wallet: the amount added is for
 * display alone.
 */
#include "core/cash_update.h"

#include <cmath>
#include <cstdint>
#include <string>
#include "core/datasaver.h"
#include "core/pref_keys.h"
#include "core/saturating.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"

namespace {
void SetNumber(Text& text, int value) {
  // Up to 11 characters: within the text's own small buffer, so counting allocates nothing.
  text.text = std::to_string(value);
}

// Summed in 64 bits, since two large ints could overflow before Clamp sees them.
int Plus(int a, int b) { return Saturating::Clamp(int64_t{a} + int64_t{b}); }
}  // namespace

// From 100 to 200, 0.75 s into 1.5 s shows 150. Counting down from 10 to 5, the same moment shows
// 7, as 7.5 is floored.
int CashUpdate::CountValue(int start, int target, float elapsed, float duration) {
  // Tested first, so the division below never sees a zero duration.
  if (duration <= 0.0f || elapsed >= duration) return target;
  double share = elapsed <= 0.0f ? 0.0 : static_cast<double>(elapsed) / static_cast<double>(duration);
  // In double, the span of two ints and the floor of the result are exact, and the result
  // lies between start and target, so it converts back to int.
  double value = std::floor(share * (static_cast<double>(target) - start) + start);
  return static_cast<int>(value);
}

void CashUpdate::Awake() { database = DATASAVER::instance; }

void CashUpdate::OnEnable() {
  Ref<CashUpdate> self = this;
  // The flag keeps a repeated OnEnable from subscribing twice.
  if (Cash && !cashListening_) {
    cashListener_ = DATASAVER::allCashUpdate.Add([self] {
      if (CashUpdate* c = self.Get()) c->updateCash();
    });
    cashListening_ = true;
  }
  if (Bounty && !bountyListening_) {
    bountyListener_ = DATASAVER::allBountyUpdate.Add([self] {
      if (CashUpdate* c = self.Get()) c->updateBounty();
    });
    bountyListening_ = true;
  }
}

void CashUpdate::OnDisable() {
  // The flags decide, not Cash and Bounty, which may have been changed since OnEnable.
  if (cashListening_) DATASAVER::allCashUpdate.Remove(cashListener_);
  if (bountyListening_) DATASAVER::allBountyUpdate.Remove(bountyListener_);
  cashListening_ = bountyListening_ = false;
}

void CashUpdate::Start() {
  if (Cash) updateCash();
  if (Bounty) updateBounty();
}

void CashUpdate::updateCash() {
  if (!CashText) return;
  // Awake may have run before the wallet set its instance, so it is looked up again here.
  DATASAVER* wallet = database ? database.Get() : DATASAVER::instance.Get();
  SetNumber(*CashText, wallet ? wallet->Coins() : PlayerPrefs::GetInt(PrefKeys::Currency, 0));
  int stored = PlayerPrefs::GetInt(PrefKeys::Currency, 0);
  StartRoutine(CountUp(CashText, stored, Plus(stored, CoinAMountToAdd), kCountSeconds));
}

void CashUpdate::updateBounty() {
  if (!BountyText) return;
  int stored = PlayerPrefs::GetInt(PrefKeys::Bounty, 0);
  SetNumber(*BountyText, stored);
  StartRoutine(CountUp(BountyText, stored, Plus(stored, BountyAmountToAdd), kCountSeconds));
}

// Parameters are taken by value because the coroutine outlives the call that started it. The text
// is looked up again after each wait, since it may be gone by then.
Routine CashUpdate::CountUp(Ref<Text> text, int start, int target, float duration) {
  if (Text* t = text.Get()) SetNumber(*t, CountValue(start, target, 0.0f, duration));
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await NextFrame();
    elapsed += Time::deltaTime;
    if (Text* t = text.Get()) SetNumber(*t, CountValue(start, target, elapsed, duration));
  }
  if (Text* t = text.Get()) SetNumber(*t, target);
}

void CashUpdate::describe(TypeBuilder<CashUpdate>& t) {
  t.field("CashText", &CashUpdate::CashText)
      .field("BountyText", &CashUpdate::BountyText)
      .field("database", &CashUpdate::database)
      .field("CoinAMountToAdd", &CashUpdate::CoinAMountToAdd)
      .field("BountyAmountToAdd", &CashUpdate::BountyAmountToAdd)
      .field("Cash", &CashUpdate::Cash)
      .field("Bounty", &CashUpdate::Bounty)
      .op("updateCash", &CashUpdate::updateCash)
      .op("updateBounty", &CashUpdate::updateBounty);
}
