#include "runtime/storage/sqlite_block_pool.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <thread>
#include <vector>

// Blocks handed out again keep SQLite's own promises: at least the size asked for, the
// contents kept across a growing realloc, and a block freed on another thread reusable.
TEST(SqliteBlockPoolTest, BlocksKeepTheirSizeAndContentsAcrossReallocAndThreads) {
  SqliteBlockPool::Install();
  const std::vector<int> sizes = {1, 16, 17, 24, 25, 4096, 4200, 65536, 65537, 200000};
  for (int size : sizes) {
    auto* block = static_cast<unsigned char*>(sqlite3_malloc(size));
    ASSERT_NE(block, nullptr) << size;
    EXPECT_GE(sqlite3_msize(block), static_cast<sqlite3_uint64>(size)) << size;
    std::memset(block, 0x5a, static_cast<size_t>(size));
    auto* grown = static_cast<unsigned char*>(sqlite3_realloc(block, size * 3 + 1));
    ASSERT_NE(grown, nullptr) << size;
    for (int i = 0; i < size; ++i) ASSERT_EQ(grown[i], 0x5a) << size << " at " << i;
    std::thread([grown] { sqlite3_free(grown); }).join();
  }
  // The same sizes again, some from the lists now, each its own block.
  std::vector<void*> again;
  for (int size : sizes) again.push_back(sqlite3_malloc(size));
  for (size_t i = 0; i < again.size(); ++i) {
    std::memset(again[i], static_cast<int>(i), static_cast<size_t>(sizes[i]));
  }
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(static_cast<unsigned char*>(again[i])[sizes[i] - 1], static_cast<unsigned char>(i));
    sqlite3_free(again[i]);
  }
}
