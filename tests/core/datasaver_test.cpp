/*
 * Checks the wallet component against the preferences it writes to and the static events it
 * raises. The fixture counts cash events while the tests set a starting balance straight in
 * PlayerPrefs, which raises none, and then act through the wallet. Two scenes with the same wallet
 * let one test check that a single instance survives a scene change.
 */
#include <gtest/gtest.h>
#include <climits>
#include "core/datasaver.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace {
const char* kWalletScene = R"({"objects": [{"name": "Wallet", "components": [{"type": "DATASAVER"}]}]})";

class DatasaverTest : public EngineFixture {
 protected:
  void SetUp() override {
    StartEngine({{"A", kWalletScene}, {"B", kWalletScene}});
    wallet = DATASAVER::instance.Get();
    // The event is static and outlives the fixture, while the callback holds `this`. It must be
    // removed in TearDown or a later test would call into a destroyed object.
    listener = DATASAVER::allCashUpdate.Add([this] { ++cashEvents; });
  }
  void TearDown() override {
    DATASAVER::allCashUpdate.Remove(listener);
    EngineFixture::TearDown();
  }
  DATASAVER* wallet = nullptr;
  ListenerId listener;
  int cashEvents = 0;
};
}  // namespace

TEST_F(DatasaverTest, AddCoinsSaturatesAtTheIntLimits) {
  struct Case {
    int start, amount, expected;
  };
  // INT_MAX - 5 plus 10 does not fit in an int and must stop at INT_MAX instead of wrapping to a
  // negative balance. Debts are allowed here: -20 plus 5 stays -15.
  for (Case c : {Case{100, 50, 150}, Case{INT_MAX - 5, 10, INT_MAX}, Case{INT_MIN + 5, -10, INT_MIN}, Case{-20, 5, -15}}) {
    PlayerPrefs::SetInt("Currency", c.start);
    wallet->AddCoins(c.amount);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency", 0), c.expected) << c.start << " + " << c.amount;
  }
  // One event for each of the four calls, the two that hit a limit included.
  EXPECT_EQ(cashEvents, 4);
}

TEST_F(DatasaverTest, SpendCoinsNeverGoesBelowZeroAndStillNotifies) {
  struct Case {
    int start, amount, expected;
  };
  // Spending INT_MIN adds 2^31, one more than an int can hold, so the result stops at INT_MAX.
  // Starting from INT_MIN, the subtraction would overflow downwards, and the floor of zero
  // applies.
  for (Case c : {Case{100, 30, 70}, Case{100, 500, 0}, Case{0, INT_MIN, INT_MAX}, Case{INT_MIN, 1, 0}}) {
    PlayerPrefs::SetInt("Currency", c.start);
    wallet->SpendCoins(c.amount);
    EXPECT_EQ(wallet->GetCoins(), c.expected) << c.start << " - " << c.amount;
  }
  EXPECT_EQ(cashEvents, 4);
}

TEST_F(DatasaverTest, SettersWriteThenNotifyAndClaimedFlagsStayQuiet) {
  int seenInsideListener = 0;
  // Reads the store from inside the callback, so seeing 3 proves that the value was written before
  // listeners were told.
  auto id = DATASAVER::PolicekilledUpdate.Add([&] { seenInsideListener = PlayerPrefs::GetInt("PoliceKilled", 0); });
  int bounty = 0;
  auto bid = DATASAVER::allBountyUpdate.Add([&] { ++bounty; });
  wallet->SetPoliceKilled(3);
  wallet->SetBounty(9);
  wallet->SetPoliceRewardClaimed(1);
  wallet->SetCoins(-40);
  EXPECT_EQ(seenInsideListener, 3);
  EXPECT_EQ(bounty, 1);
  EXPECT_EQ(wallet->PoliceRewardClaimed(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency", 0), -40);  // a negative balance is stored as given
  // Only SetCoins raised a cash event; the bounty and the claimed flag did not.
  EXPECT_EQ(cashEvents, 1);
  wallet->SetTotalDriveVehicle(12.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("VehicleDriven", 0), 12.5f);
  // Both callbacks refer to local variables, so they have to go before the test returns.
  DATASAVER::PolicekilledUpdate.Remove(id);
  DATASAVER::allBountyUpdate.Remove(bid);
}

TEST_F(DatasaverTest, TheFirstWalletSurvivesAndALaterCopyRemovesItself) {
  // Held as a Ref, not a plain pointer, so that it can be tested after the scene change.
  Ref<DATASAVER> first = DATASAVER::instance;
  SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_TRUE(first);
  EXPECT_EQ(DATASAVER::instance.Get(), first.Get());
  int wallets = 0;
  // Counts live components, since checking `instance` alone would not reveal a second wallet left
  // in the new scene.
  for (Component* c : LiveComponents())
    if (dynamic_cast<DATASAVER*>(c)) ++wallets;
  EXPECT_EQ(wallets, 1);
}

TEST_F(DatasaverTest, AFreshInstallReadsZero) {
  EXPECT_EQ(wallet->Coins(), 0);
  EXPECT_EQ(wallet->Bounty(), 0);
  // Checked after the reads: asking for a missing balance gives zero and must not create the key.
  EXPECT_FALSE(PlayerPrefs::HasKey("Currency"));
}
