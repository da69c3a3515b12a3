/*
 * Puts extreme values into the stored money, run and nitro counters and checks what one game
 * action makes of each. A table row names the key, the stored value, the action and the expected
 * result. For each row the loop stores the value, loads the highway scene so that the run starts
 * from it, performs the action and compares the counter and the boost state.
 */
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include "core/datasaver.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/highway_fixture.h"
#include "vitals/nos_controller.h"

// The stored settings are not trusted: each counter the game moves may hold any int. A count
// saturates at the int range instead of overflowing; a stock (nitro charges) below 0 counts
// as empty.
namespace {
// Label uses these values as indexes into its texts, so a new action needs its text at the same
// position there.
enum class Act { AddCoins, SpendCoins, SpendIntMin, RunEnds, Boost, IncrementNos, CheckNos, RaceBoost, RaceIncrement };

struct Row {
  const char* key;
  int stored;
  Act act;
  int after;             // the counter afterwards: the stored key, or the race stock
  bool boosted = false;  // nitro rows: whether a boost began
};

std::string Label(const Row& r) {
  static const char* const acts[] = {"AddCoins(100)", "SpendCoins(100)", "SpendCoins(INT_MIN)", "a run ends with 100 money",
                                     "Boost",         "IncrementRaceNos", "CheckNos",            "Boost while racing",
                                     "IncrementRaceNos while racing"};
  return std::string(r.key) + " stored " + std::to_string(r.stored) + ", " + acts[static_cast<int>(r.act)];
}

class StoredCountersTest : public HighwayFixture {
 protected:
  // A highway run that reads `key` = `value` from the store as it starts.
  void StartWithStored(const char* key, int value) {
    // The engine is started for the first row only; later rows reuse it and just load the scene
    // again.
    if (!engine) Load(0);
    // The value has to be stored before the scene loads, since the run reads it as it starts.
    PlayerPrefs::SetInt(key, value);
    SceneManager::LoadScene(2);
    Frames(3);
    game = KT_GamePlayHandler::Instance();
  }

  // Runs the row's action; returns the counter it moved.
  int Run(const Row& r) {
    nosController* nos = nosController::instance.Get();
    if (r.act == Act::AddCoins) DATASAVER::instance->AddCoins(100);
    if (r.act == Act::SpendCoins) DATASAVER::instance->SpendCoins(100);
    // INT_MIN has no positive counterpart in int, so both negating it and subtracting it from
    // INT_MAX would overflow. The rows expect INT_MAX to stay as it is.
    if (r.act == Act::SpendIntMin) DATASAVER::instance->SpendCoins(INT_MIN);
    if (r.act == Act::RunEnds) {
      Handler()->nearMisses = 5;  // 5 × 20 money
      // The 100 money earned here equals the AddCoins amount, so both actions expect the same
      // Currency results.
      Handler()->OnGameOver(0);
      Seconds(1.5);
    }
    // Racing is set before the action, so that Boost and IncrementRaceNos work on the race stock
    // instead of NOS_COUNT.
    if (r.act == Act::RaceBoost || r.act == Act::RaceIncrement) nos->Racing = true;  // the stored race stock
    if (r.act == Act::Boost || r.act == Act::RaceBoost) {
      // Both amounts are filled to 100, so the boost rows differ only in their stock of charges.
      nos->CurrentPlayerCar->NoS = nos->nosAmount = 100.0f;
      nos->Boost();
    }
    if (r.act == Act::IncrementNos || r.act == Act::RaceIncrement) nos->IncrementRaceNos();
    if (r.act == Act::CheckNos) nos->CheckNos();
    // Race rows are judged by the controller's live count, the others by what the action left in
    // the store.
    return r.act == Act::RaceBoost || r.act == Act::RaceIncrement ? nos->RaceNosCount : PlayerPrefs::GetInt(r.key, 0);
  }
};
}  // namespace

TEST_F(StoredCountersTest, EveryCounterTheGameMovesSaturatesAndANegativeStockIsEmpty) {
  // Earning adds to a negative balance as it stands, so -1 becomes 99, while spending from one
  // ends at 0. A refused Boost leaves a negative NOS_COUNT as stored, but the race stock then
  // reads 0. An increment counts from empty, so -1 becomes 1, and CheckNos also lifts an empty
  // stock to 1.
  const Row rows[] = {
      {"Currency", INT_MAX, Act::AddCoins, INT_MAX},
      {"Currency", INT_MIN, Act::AddCoins, INT_MIN + 100},
      {"Currency", -1, Act::AddCoins, 99},
      {"Currency", 0, Act::AddCoins, 100},
      {"Currency", INT_MAX, Act::SpendCoins, INT_MAX - 100},
      {"Currency", INT_MIN, Act::SpendCoins, 0},
      {"Currency", -1, Act::SpendCoins, 0},
      {"Currency", 0, Act::SpendCoins, 0},
      {"Currency", INT_MAX, Act::SpendIntMin, INT_MAX},
      {"Currency", INT_MIN, Act::SpendIntMin, 0},
      {"Currency", INT_MAX, Act::RunEnds, INT_MAX},
      {"Currency", INT_MIN, Act::RunEnds, INT_MIN + 100},
      {"Currency", -1, Act::RunEnds, 99},
      {"Currency", 0, Act::RunEnds, 100},
      {"TotalPlayedCount", INT_MAX, Act::RunEnds, INT_MAX},
      {"TotalPlayedCount", INT_MIN, Act::RunEnds, INT_MIN + 1},
      {"TotalPlayedCount", -1, Act::RunEnds, 0},
      {"TotalPlayedCount", 0, Act::RunEnds, 1},
      {"NOS_COUNT", INT_MAX, Act::Boost, INT_MAX - 1, true},
      {"NOS_COUNT", INT_MIN, Act::Boost, INT_MIN, false},
      {"NOS_COUNT", -1, Act::Boost, -1, false},
      {"NOS_COUNT", 0, Act::Boost, 0, false},
      {"NOS_COUNT", INT_MAX, Act::IncrementNos, INT_MAX},
      {"NOS_COUNT", INT_MIN, Act::IncrementNos, 1},
      {"NOS_COUNT", -1, Act::IncrementNos, 1},
      {"NOS_COUNT", 0, Act::IncrementNos, 1},
      {"NOS_COUNT", INT_MAX, Act::CheckNos, INT_MAX},
      {"NOS_COUNT", INT_MIN, Act::CheckNos, 1},
      {"NOS_COUNT", -1, Act::CheckNos, 1},
      {"NOS_COUNT", 0, Act::CheckNos, 1},
      {"RACE_NOS_COUNT", INT_MAX, Act::RaceBoost, INT_MAX - 1, true},
      {"RACE_NOS_COUNT", INT_MIN, Act::RaceBoost, 0, false},
      {"RACE_NOS_COUNT", -1, Act::RaceBoost, 0, false},
      {"RACE_NOS_COUNT", 0, Act::RaceBoost, 0, false},
      {"RACE_NOS_COUNT", INT_MAX, Act::RaceIncrement, INT_MAX},
      {"RACE_NOS_COUNT", INT_MIN, Act::RaceIncrement, 1},
      {"RACE_NOS_COUNT", -1, Act::RaceIncrement, 1},
      {"RACE_NOS_COUNT", 0, Act::RaceIncrement, 1},
  };
  for (const Row& r : rows) {
    StartWithStored(r.key, r.stored);
    ASSERT_NE(DATASAVER::instance.Get(), nullptr);
    ASSERT_NE(nosController::instance.Get(), nullptr);
    ASSERT_NE(Handler(), nullptr);
    EXPECT_EQ(Run(r), r.after) << Label(r);
    // This is checked for money rows too. After a row that boosted, it also shows that the newly
    // loaded scene starts without a running boost.
    EXPECT_EQ(nosController::instance->NosRUnning, r.boosted) << Label(r);
  }
}
