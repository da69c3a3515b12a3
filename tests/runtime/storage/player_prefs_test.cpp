/*
 * Checks SqlitePrefsStore against real files, and PlayerPrefs as the layer that forwards to
 * whichever store is active. The usual path is to write through one store, destroy it, and read
 * through a second, so that the values come from disk and not from memory. The inner blocks matter
 * for that: a directory admits one store at a time, so the first must be closed before the next
 * Open. Damage is done through a plain SQLite connection or file stream, and crashes are produced
 * by killing a forked writer.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/player_prefs.h"
#include "runtime/storage/active_prefs_store.h"
#include "runtime/storage/sqlite_prefs_store.h"
#include "tests/support/child_report.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a directory of its own. Stores are locals of the test body, so they are closed
// before TearDown removes the files under them.
class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "redline-prefs-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and
    // `pattern` holds the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::unique_ptr<SqlitePrefsStore> Open() { return std::make_unique<SqlitePrefsStore>(dir); }

  fs::path DbFile() const { return dir / "prefs.db"; }

  // Runs SQL on the file behind the store's back, as a tool or an attacker would.
  void RawExec(const std::string& sql) {
    sqlite3* db = nullptr;
    // An ASSERT in a helper returns from the helper only; the calling test goes on with its
    // failure recorded.
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // Returns SQLite's verdict, "ok" for a sound file, or an error text. Opening without
  // SQLITE_OPEN_CREATE matters: a missing file gives "cannot open" and not a new, empty database
  // that would pass.
  std::string IntegrityCheck() {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(DbFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
      sqlite3_stmt* check = nullptr;
      sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
      if (check && sqlite3_step(check) == SQLITE_ROW) {
        // The text belongs to the statement, so it is copied into `verdict` before
        // sqlite3_finalize releases it.
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      } else {
        verdict = sqlite3_errmsg(db);
      }
      sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
  }

  fs::path dir;
};

// Comparing bits tells -0.0f from 0.0f, which == treats as equal.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

TEST_F(PrefsStoreTest, ReadOfAnotherTypeYieldsTheReadsDefault) {
  struct Case {
    const char* key;
    std::function<void(SqlitePrefsStore&)> set;
    PrefEntry::Type type;
  };
  const std::vector<Case> cases = {
      {"int", [](SqlitePrefsStore& s) { s.SetInt("int", 7); }, PrefEntry::Type::Int},
      // Integral, so a store that kept it as a number rather than as a float would show it.
      {"float", [](SqlitePrefsStore& s) { s.SetFloat("float", 3.0f); }, PrefEntry::Type::Float},
      {"digits", [](SqlitePrefsStore& s) { s.SetString("digits", "12"); },
       PrefEntry::Type::String},
  };
  // Reads every key through all three getters. For "int" that means 7 from GetInt, but -9.5f and
  // "none" from the others, since a value is not converted between types. It runs once on the
  // store that wrote the values and once on a reopened one.
  auto expectTyped = [&](const SqlitePrefsStore& store) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      EXPECT_TRUE(store.HasKey(c.key));
      EXPECT_EQ(store.GetInt(c.key, -99), c.type == PrefEntry::Type::Int ? 7 : -99);
      EXPECT_EQ(store.GetFloat(c.key, -9.5f), c.type == PrefEntry::Type::Float ? 3.0f : -9.5f);
      EXPECT_EQ(store.GetString(c.key, "none"), c.type == PrefEntry::Type::String ? "12" : "none");
    }
  };
  {
    auto store = Open();
    for (const Case& c : cases) c.set(*store);
    expectTyped(*store);
  }
  expectTyped(*Open());
}

TEST_F(PrefsStoreTest, SetOfAnotherTypeReplacesTheType) {
  {
    auto store = Open();
    store->SetInt("cash", 500);
    store->SetString("cash", "five hundred");
    store->SetFloat("cash", 0.5f);
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("cash", -1), -1);
  EXPECT_EQ(store->GetString("cash", "gone"), "gone");
  EXPECT_EQ(store->GetFloat("cash", -1.0f), 0.5f);
  // One entry shows that a key has a single value whatever its type, not one per type.
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->Entries()[0].type, PrefEntry::Type::Float);
}

TEST_F(PrefsStoreTest, HostileKeysAndValuesAreStoredVerbatim) {
  const std::vector<std::string> texts = {
      "it's",
      "\"quoted\"",
      "a;b;",
      "'); DROP TABLE x; --",
      "'); DROP TABLE prefs; --",
      "\"); DELETE FROM prefs; --",
      "Ключ 車 🚗",
      "",
      "a",
      std::string("a\0b", 3),
      "\xff\xfe not utf-8",
      "%s%n",
      "line\nbreak",
      "?1",
  };
  {
    auto store = Open();
    // Each text serves twice, as a key holding its index and as a value under a plain key.
    for (size_t i = 0; i < texts.size(); ++i) {
      store->SetInt(texts[i], static_cast<int>(i));
      store->SetString("value " + std::to_string(i), texts[i]);
    }
  }
  auto store = Open();
  // 14 texts make 28 entries. "a" and "a\0b" are both among the keys, so a store that cut keys at
  // the NUL would merge them and come out one short.
  EXPECT_EQ(store->Entries().size(), 2 * texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store->GetInt(texts[i], -1), static_cast<int>(i));
    EXPECT_EQ(store->GetString("value " + std::to_string(i), "missing"), texts[i]);
  }
}

TEST_F(PrefsStoreTest, KeysAreCaseSensitive) {
  {
    auto store = Open();
    store->SetInt("Cash", 1);
    store->SetInt("cash", 2);
    store->SetInt("CASH", 3);
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("Cash"), 1);
  EXPECT_EQ(store->GetInt("cash"), 2);
  EXPECT_EQ(store->GetInt("CASH"), 3);
  EXPECT_FALSE(store->HasKey("cASH"));
}

TEST_F(PrefsStoreTest, IntsSurviveReopenAtTheLimits) {
  const std::vector<int> ints = {std::numeric_limits<int>::min(), -1, 0, 1,
                                 std::numeric_limits<int>::max()};
  {
    auto store = Open();
    for (size_t i = 0; i < ints.size(); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
  }
  auto store = Open();
  for (size_t i = 0; i < ints.size(); ++i) {
    // The default 42 is not among the values, so a lost key cannot pass for a stored one.
    EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]) << i;
  }
}

TEST_F(PrefsStoreTest, FloatsSurviveReopenBitForBit) {
  const std::vector<float> floats = {
      0.1f, -0.0f, 0.0f, 1.0f / 3.0f, std::nextafter(1.0f, 2.0f), 16777216.0f,
      FLT_MIN, std::numeric_limits<float>::denorm_min(), FLT_MAX, -FLT_MAX,
      std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
  };
  {
    auto store = Open();
    for (size_t i = 0; i < floats.size(); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
    // NaN is kept out of the list because only its being NaN is checked, not its exact bits.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  }
  auto store = Open();
  for (size_t i = 0; i < floats.size(); ++i) {
    EXPECT_EQ(Bits(store->GetFloat("f" + std::to_string(i), 42.0f)), Bits(floats[i])) << i;
  }
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 42.0f)));
}

TEST_F(PrefsStoreTest, NegativeZeroOverwritesZero) {
  {
    auto store = Open();
    store->SetFloat("speed", 0.0f);
    // The two zeros compare equal, so a store that skipped writes of an "unchanged" value by ==
    // would keep the positive one.
    store->SetFloat("speed", -0.0f);
  }
  EXPECT_EQ(Bits(Open()->GetFloat("speed", 1.0f)), Bits(-0.0f));
}

TEST_F(PrefsStoreTest, StringsSurviveReopen) {
  const std::string large(1 << 20, 'x');
  // The explicit length, 4 + 1 + 5 = 10, carries the NUL and what follows; without it the string
  // would end at "left".
  const std::string withNul("left\0right", 10);
  {
    auto store = Open();
    store->SetString("empty", "");
    store->SetString("large", large);
    store->SetString("nul", withNul);
  }
  auto store = Open();
  EXPECT_TRUE(store->HasKey("empty"));
  // A default other than "" separates a stored empty string from a missing key.
  EXPECT_EQ(store->GetString("empty", "default"), "");
  EXPECT_EQ(store->GetString("large"), large);
  EXPECT_EQ(store->GetString("nul"), withNul);
}

TEST_F(PrefsStoreTest, EntriesAreSortedBytewiseWithTheirTypes) {
  auto store = Open();
  store->SetString("b", "two");
  store->SetFloat("a", 1.5f);
  store->SetInt("B", 3);
  store->SetInt("\xc3\xa9", 4);  // é sorts after every ASCII key
  // Order goes by unsigned byte: "B" is 0x42, "a" 0x61, "b" 0x62, and é starts with 0xc3. Compared
  // as signed chars, é would come first.
  std::vector<PrefEntry> entries = store->Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, "B");
  EXPECT_EQ(entries[0].intValue, 3);
  EXPECT_EQ(entries[1].key, "a");
  EXPECT_EQ(entries[1].type, PrefEntry::Type::Float);
  EXPECT_EQ(entries[1].floatValue, 1.5f);
  EXPECT_EQ(entries[2].key, "b");
  EXPECT_EQ(entries[2].type, PrefEntry::Type::String);
  EXPECT_EQ(entries[2].stringValue, "two");
  EXPECT_EQ(entries[3].key, "\xc3\xa9");
}

TEST_F(PrefsStoreTest, DeleteAllIsCommitted) {
  {
    auto store = Open();
    store->SetInt("level", 3);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("level"));
    // A write after DeleteAll shows that the deletion neither blocks later writes nor removes them
    // on reopening.
    store->SetInt("after", 1);
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("level"));
  EXPECT_EQ(store->GetInt("after"), 1);
}

TEST_F(PrefsStoreTest, SaveLeavesTheStoreWritable) {
  {
    auto store = Open();
    store->Save();  // nothing written yet
    store->SetInt("runs", 1);
    store->Save();
    store->Save();
    store->SetInt("runs", 2);
    store->Save();
  }
  // The temporary store is destroyed at the end of this statement, so the integrity check below
  // looks at a closed database.
  EXPECT_EQ(Open()->GetInt("runs"), 2);
  EXPECT_EQ(IntegrityCheck(), "ok");
}

TEST_F(PrefsStoreTest, CreatesMissingDataDirectories) {
  fs::path nested = dir / "a" / "b";
  { SqlitePrefsStore(nested).SetInt("k", 1); }
  EXPECT_EQ(SqlitePrefsStore(nested).GetInt("k"), 1);
}

// Each case damages the store in its own way; opening must fail with a one-line message
// naming the file.
TEST_F(PrefsStoreTest, DamagedStoreIsRefusedNamingTheFile) {
  struct Case {
    const char* name;
    std::function<void()> damage;
    fs::path dataDir;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"not a database",
       [&] { std::ofstream(DbFile()) << "cash=500\nlevel=3\n"; }, dir, "not a database"},
      {"pages overwritten",
       [&] {
         {
           auto store = Open();
           for (int i = 0; i < 2000; ++i) store->SetString("k" + std::to_string(i), "value");
         }
         // Opening for both reading and writing keeps the contents; output alone would truncate
         // the file.
         std::fstream f(DbFile(), std::ios::in | std::ios::out | std::ios::binary);
         // The first 4096 bytes, which include SQLite's header, stay whole, so the file still
         // looks like a database. The 2000 keys make it long enough for the 12288 bytes
         // overwritten after them to hit real content.
         f.seekp(4096);
         f << std::string(3 * 4096, 'Z');
       },
       dir, "damaged"},
      {"int out of range",
       [&] {
         // Opening and at once closing a store creates the prefs table that the raw INSERT needs.
         Open();
         // 4294967296 is 2^32: it fits SQLite's 64-bit integer but not an int, and cut to 32 bits
         // it would silently read as 0.
         RawExec("INSERT INTO prefs VALUES ('cash', 0, 4294967296)");
       },
       dir, "\"cash\""},
      {"text stored as int",
       [&] {
         Open();
         RawExec("INSERT INTO prefs VALUES ('name', 0, 'Ann')");
       },
       dir, "\"name\""},
      {"data directory is a file", [&] { std::ofstream(dir / "file") << "x"; }, dir / "file",
       "cannot create directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty directory, so no damage carries over to the next.
    fs::remove_all(dir);
    fs::create_directory(dir);
    c.damage();
    fs::path file = c.dataDir / "prefs.db";
    try {
      SqlitePrefsStore store(c.dataDir);
      ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& error) {
      std::string message = error.what();
      EXPECT_NE(message.find(file.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

TEST_F(PrefsStoreTest, PlayerPrefsWithoutStoreReadsDefaultsAndDropsWrites) {
  SetActivePrefsStore(nullptr);
  PlayerPrefs::SetInt("cash", 100);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("cash"));
  EXPECT_EQ(PlayerPrefs::GetInt("cash", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("cash", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("cash", "none"), "none");
}

TEST_F(PrefsStoreTest, PlayerPrefsForwardsToTheActiveStore) {
  auto store = Open();
  store->SetInt("before", 1);
  // The active store is a raw pointer and the test keeps ownership, so it has to be detached below
  // before `store` goes out of scope.
  SetActivePrefsStore(store.get());
  PlayerPrefs::SetInt("cash", 100);
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("name", "Ann");
  EXPECT_TRUE(PlayerPrefs::HasKey("before"));
  EXPECT_EQ(PlayerPrefs::GetInt("cash"), 100);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
  SetActivePrefsStore(nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("cash", 5), 5);
  EXPECT_EQ(store->GetInt("cash"), 100);
}

// Streams SetInt("k<i>", i) from `first` on, reporting each i once SetInt has returned.
[[noreturn]] void RunWriter(const fs::path& dir, int first, int reportFd) {
  // Nothing may leave this function in the child, or the forked copy would carry on running the
  // test program. _exit also skips exit handlers and stream buffers inherited from the parent.
  try {
    SqlitePrefsStore store(dir);
    for (int i = first;; ++i) {
      store.SetInt("k" + std::to_string(i), i);
      // Reporting only after SetInt has returned makes every number read by the parent a promise
      // that the value survives. A write this small to a pipe is atomic, so the kill cannot leave
      // half a number.
      if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
    }
  } catch (...) {
    _exit(1);
  }
}

// Several rounds on one store, so later rounds also recover from the previous kill; the
// kill lands wherever the writer happens to be, including inside a background checkpoint.
TEST_F(PrefsStoreTest, KilledWriterLosesNoCompletedWrite) {
  int written = 0;  // keys k0 .. k<written - 1> have been reported
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(dir, written, fds[1]);
    }
    // The parent must drop its own write end; otherwise the reads after the kill would never meet
    // end of file and would block.
    close(fds[1]);
    // The threshold grows with the round, from 1000 past the start in round 0 to 3800 in round 4,
    // which moves the kill to different places in the writer's work.
    const int killAfter = written + 1000 + 700 * round;
    int last = written - 1;
    int report;
    while (last < killAfter && ReadReport(fds[0], report)) last = report;
    kill(child, SIGKILL);
    while (ReadReport(fds[0], report)) last = report;  // reports sent before the kill
    close(fds[0]);
    int status = 0;
    // Waiting for the child ensures it is gone, and its hold on the directory with it, before the
    // files are opened here.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer exited early";
    ASSERT_GE(last, killAfter);
    // The writer may have finished one more write without reporting it. The next round begins with
    // that same key and value, so repeating it does no harm.
    written = last + 1;

    // This runs before the store is reopened, so it judges the files as the kill left them.
    EXPECT_EQ(IntegrityCheck(), "ok");
    auto store = Open();
    int missing = 0;
    for (int i = 0; i < written; ++i) {
      if (store->GetInt("k" + std::to_string(i), -1) != i) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << written;
  }
}

}  // namespace
