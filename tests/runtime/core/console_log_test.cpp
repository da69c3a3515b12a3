#include <gtest/gtest.h>
#include <string>
#include "platform/engine/debug.h"

// The log packs its texts into shared blocks and repacks them when it drops its oldest
// half: every kept entry must still read its own text, long lines included.
TEST(ConsoleLogTest, KeptEntriesReadTheirOwnTextsAcrossBlocksAndTheDropOfTheOldestHalf) {
  ConsoleLog::Clear();
  const std::string longLine(100000, 'x');
  const int lines = 200001;  // one past the limit: the oldest half goes
  for (int i = 0; i < lines; ++i) Debug::Log(i % 50000 == 7 ? longLine + std::to_string(i) : "line " + std::to_string(i));
  const auto& entries = ConsoleLog::Entries();
  ASSERT_EQ(entries.size(), 100001u);
  for (size_t k = 0; k < entries.size(); ++k) {
    int i = static_cast<int>(k) + 100000;
    std::string want = i % 50000 == 7 ? longLine + std::to_string(i) : "line " + std::to_string(i);
    ASSERT_EQ(entries[k].message, want) << "entry " << k;
  }
  ConsoleLog::Clear();
  Debug::Log("after the clear");
  ASSERT_EQ(ConsoleLog::Entries().size(), 1u);
  EXPECT_EQ(ConsoleLog::Entries()[0].message, "after the clear");
  ConsoleLog::Clear();
}
