#include <gtest/gtest.h>
#include <climits>
#include "core/cash_update.h"
#include "core/datasaver.h"
#include "core/pref_keys.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/text.h"
#include "platform/engine/transform.h"
#include "tests/support/engine_fixture.h"

// The count-up shows only values between the start and the target, rising, and lands on
// the target exactly.
TEST(CashUpdateTest, CountsUpWithinItsRangeAndLandsOnTheTarget) {
  struct Case {
    int start, target;
  };
  for (Case c : {Case{1000, 1500}, Case{0, 7}, Case{INT_MAX - 3, INT_MAX}, Case{-20, 20}}) {
    int last = c.start;
    for (float t = 0.0f; t <= 1.6f; t += 1.0f / 60.0f) {
      int v = CashUpdate::CountValue(c.start, c.target, t, CashUpdate::kCountSeconds);
      EXPECT_GE(v, last);
      EXPECT_LE(v, c.target);
      last = v;
    }
    EXPECT_EQ(CashUpdate::CountValue(c.start, c.target, 0.0f, 1.5f), c.start);
    EXPECT_EQ(CashUpdate::CountValue(c.start, c.target, 1.5f, 1.5f), c.target);
    EXPECT_EQ(CashUpdate::CountValue(c.start, c.target, 0.2f, 0.0f), c.target);
  }
}

namespace {
const char* kReadoutScene = R"({"objects": [
  {"name": "Wallet", "components": [{"type": "DATASAVER"}]},
  {"name": "Cash", "components": [{"type": "Text"}, {"type": "CashUpdate", "CashText": "Cash", "CoinAMountToAdd": 300}]},
  {"name": "Target", "position": [100, 50, 0]},
  {"name": "Icon", "active": false, "position": [10, 10, 0],
   "components": [{"type": "CashPopupToTarget", "target": "Target"}]}]})";

class CashReadoutTest : public EngineFixture {
 protected:
  void SetUp() override {
    StartEngine({{"Readout", kReadoutScene}});
    Frames(2);
  }
  static std::string Shown() { return GameObject::Find("Cash")->GetComponent<Text>()->text; }
};
}  // namespace

// A wallet change counts up from the new cash to the cash plus the amount to add; a direct
// write to the store is not shown; a disabled readout no longer follows the wallet.
TEST_F(CashReadoutTest, FollowsTheWalletOnlyThroughItsEventsWhileEnabled) {
  DATASAVER::instance->AddCoins(200);
  EXPECT_EQ(Shown(), "200");
  Frames(45);  // half way
  int mid = std::stoi(Shown());
  EXPECT_GT(mid, 200);
  EXPECT_LT(mid, 500);
  Seconds(1.0);
  EXPECT_EQ(Shown(), "500");
  PlayerPrefs::SetInt(PrefKeys::Currency, 9000);
  Seconds(2.0);
  EXPECT_EQ(Shown(), "500");
  GameObject::Find("Cash")->GetComponent<CashUpdate>()->SetEnabled(false);
  DATASAVER::instance->AddCoins(1);
  Seconds(2.0);
  EXPECT_EQ(Shown(), "500");
}

TEST_F(CashReadoutTest, ThePopupFliesToItsTargetAndHidesAfterItsSequence) {
  GameObject* icon = nullptr;
  for (const auto& o : engine->Objects())
    if (o && o->name == "Icon") icon = o.get();
  ASSERT_NE(icon, nullptr);
  icon->SetActive(true);
  EXPECT_EQ(icon->transform->LocalScale(), Vector3(0, 0, 0));
  Seconds(0.5);
  EXPECT_TRUE(icon->activeSelf());
  Seconds(0.45);
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_NEAR(icon->transform->Position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(icon->GetComponent<CanvasGroup>()->alpha, 0.0f, 1e-3f);
}
