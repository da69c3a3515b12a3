// The store's hold on its data directory: one store at a time, no file reached through a
// symbolic link, and a log that stays bounded under writes that never pause.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/storage/sqlite_prefs_store.h"
#include "tests/support/child_report.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The message of the exception that opening `dir` throws; empty when it opens.
std::string OpenError(const fs::path& dir) {
  try {
    SqlitePrefsStore store(dir);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

uintmax_t LogBytes(const fs::path& dir) {
  uintmax_t bytes = 0;
  for (const char* log : {"prefs.db-wal", "prefs-side.db-wal"}) {
    std::error_code ec;
    uintmax_t size = fs::file_size(dir / log, ec);
    if (!ec) bytes += size;
  }
  return bytes;
}

// Writes `writes` values round `keys` keys as fast as the store takes them, with the store
// closed at the end; the largest the two logs grew meanwhile.
uintmax_t PeakLogOfStream(const fs::path& dir, int keys, int writes) {
  uintmax_t peak = 0;
  SqlitePrefsStore store(dir);
  for (int i = 0; i < writes; ++i) {
    store.SetInt("k" + std::to_string(i % keys), i);
    if (i % 64 == 0) peak = std::max(peak, LogBytes(dir));
  }
  return peak;
}

TEST(PrefsStoreSharingTest, ASecondStoreOnTheDirectoryIsRefusedUntilTheFirstCloses) {
  TempDir dir;
  auto first = std::make_unique<SqlitePrefsStore>(dir.Path());
  first->SetInt("runs", 1);
  std::string error = OpenError(dir.Path());
  EXPECT_NE(error.find("data directory in use by another process"), std::string::npos) << error;
  EXPECT_NE(error.find((dir.Path() / "prefs.db").string()), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  first->SetInt("runs", 2);  // the running store is untouched by the refusal
  first.reset();
  EXPECT_EQ(SqlitePrefsStore(dir.Path()).GetInt("runs"), 2);
}

// The holder is another process; its lock goes with it when it is killed.
TEST(PrefsStoreSharingTest, AnotherProcessHoldsTheDirectoryUntilItIsKilled) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    try {
      SqlitePrefsStore store(dir.Path());
      store.SetInt("owner", 7);
      char ok = 1;
      if (write(ready[1], &ok, 1) != 1) _exit(2);
      for (int i = 0;; ++i) {
        store.SetInt("beat", i);
        usleep(1000);
      }
    } catch (...) {
      _exit(1);
    }
  }
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  std::string error = OpenError(dir.Path());
  EXPECT_NE(error.find("data directory in use by another process"), std::string::npos) << error;
  usleep(20000);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "the running writer exited";
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  SqlitePrefsStore store(dir.Path());
  EXPECT_EQ(store.GetInt("owner"), 7);
  EXPECT_GT(store.GetInt("beat", -1), 0);
}

// Each of the store's files, planted as a link to a file that is not the game's: opening is
// refused with one line naming the link, and the target is left as it was.
class PrefsStoreSymlinkTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PrefsStoreSymlinkTest, IsRefusedAndTheTargetIsLeftAlone) {
  TempDir dir;
  fs::path data = dir.Path() / "data";
  fs::path foreign = dir.Path() / "foreign.db";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE mine (x); INSERT INTO mine VALUES (1);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string before = ReadFile(foreign);
  fs::create_directories(data);
  fs::path link = data / GetParam();
  fs::create_symlink(foreign, link);
  std::string error = OpenError(data);
  EXPECT_NE(error.find(link.string() + " is a symbolic link"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(ReadFile(foreign), before);
  EXPECT_FALSE(fs::exists(foreign.string() + "-wal"));
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreSymlinkTest,
                         ::testing::Values("prefs.db", "prefs.db-wal", "prefs.db-shm",
                                           "prefs-side.db", "prefs-side.db-wal", "prefs.lock"),
                         [](const auto& param) {
                           std::string name;
                           for (const char* c = param.param; *c; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

// A link higher up is the user's choice of where the data lives, and is followed.
TEST(PrefsStoreSharingTest, ALinkedDataDirectoryIsFollowed) {
  TempDir dir;
  fs::create_directories(dir.Path() / "real");
  fs::create_directory_symlink(dir.Path() / "real", dir.Path() / "link");
  { SqlitePrefsStore(dir.Path() / "link").SetInt("k", 3); }
  EXPECT_TRUE(fs::exists(dir.Path() / "real" / "prefs.db"));
  EXPECT_EQ(SqlitePrefsStore(dir.Path() / "link").GetInt("k"), 3);
}

// Back-to-back writes give the background checkpoint no pause to restart the log after; the
// log must stay bounded anyway, and every value must come back.
TEST(PrefsStoreSharingTest, TheLogStaysBoundedUnderWritesThatNeverPause) {
  constexpr int kKeys = 50;
  constexpr int kWrites = 3 * SqlitePrefsStore::kRestartPages;  // every write is a page or more
  constexpr uintmax_t kBound = 2ull * SqlitePrefsStore::kRestartPages * 4096;
  TempDir dir;
  EXPECT_LT(PeakLogOfStream(dir.Path(), kKeys, kWrites), kBound);
  // Every key went home at the close, and the empty side file with it.
  EXPECT_FALSE(fs::exists(dir.Path() / "prefs-side.db"));
  EXPECT_FALSE(fs::exists(dir.Path() / "prefs-side.db-wal"));
  SqlitePrefsStore store(dir.Path());
  const int last = kWrites - 1;
  for (int k = 0; k < kKeys; ++k) {
    EXPECT_EQ(store.GetInt("k" + std::to_string(k), -1), last - (last - k) % kKeys) << k;
  }
}

// A few pages of the side file, all of them different from one write to the next.
std::string Text(int i) { return std::string(1500, static_cast<char>('a' + i % 26)) + std::to_string(i); }

// A reader on prefs.db, here another connection left in a transaction, keeps its log from
// restarting, as a checkpointer starved of CPU or disk would: writes go to the side file for
// as long as it lasts. The logs must stay bounded all the same, the writer waiting for the
// restart once they are long, and nothing may be lost.
TEST(PrefsStoreSharingTest, TheLogStaysBoundedWhileARestartIsHeldUp) {
  constexpr int kKeys = 50;
  constexpr int kWrites = 40000;
  constexpr uintmax_t kBound = 64ull << 20;
  TempDir dir;
  auto store = std::make_unique<SqlitePrefsStore>(dir.Path());
  store->SetInt("start", 1);
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open((dir.Path() / "prefs.db").c_str(), &reader), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Let go once the writer is done, or once it has stopped for a while: held up in a Set.
  std::atomic<int> written{0};
  std::atomic<bool> heldUp{false};
  std::thread release([&] {
    int seen = -1;
    while (written.load() < kWrites) {
      int now = written.load();
      if (now == seen) {
        heldUp = true;
        break;
      }
      seen = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
  });
  uintmax_t peak = 0;
  for (int i = 0; i < kWrites; ++i) {
    store->SetString("k" + std::to_string(i % kKeys), Text(i));
    written = i + 1;
    if (i % 64 == 0) peak = std::max(peak, LogBytes(dir.Path()));
  }
  release.join();
  EXPECT_LT(peak, kBound);
  EXPECT_TRUE(heldUp) << "the writer never waited";
  store.reset();
  SqlitePrefsStore reopened(dir.Path());
  const int last = kWrites - 1;
  for (int k = 0; k < kKeys; ++k) {
    EXPECT_EQ(reopened.GetString("k" + std::to_string(k)), Text(last - (last - k) % kKeys)) << k;
  }
}

// A side file that cannot be made (here its journal's name is taken by a directory) leaves
// writes no window to go to; prefs.db's log must stay bounded all the same.
TEST(PrefsStoreSharingTest, TheLogStaysBoundedWithoutASideFile) {
  constexpr int kKeys = 50;
  constexpr int kWrites = 20000;  // a page or more each: past the bound if the log never restarts
  constexpr uintmax_t kBound = 64ull << 20;
  TempDir dir;
  fs::create_directories(dir.Path() / "prefs-side.db-journal");
  EXPECT_LT(PeakLogOfStream(dir.Path(), kKeys, kWrites), kBound);
  EXPECT_EQ(SqlitePrefsStore(dir.Path()).GetInt("k7"), kWrites - kKeys + 7);
}

// Streams SetInt("k<i % kKeys>", i), reporting each i once SetInt has returned.
constexpr int kStreamKeys = 40;
[[noreturn]] void RunStream(const fs::path& dir, int first, int reportFd) {
  try {
    SqlitePrefsStore store(dir);
    for (int i = first;; ++i) {
      store.SetInt("k" + std::to_string(i % kStreamKeys), i);
      if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
    }
  } catch (...) {
    _exit(1);
  }
}

// Kills land inside windows where writes go to the side file, and inside folds back: each
// key must read its last reported value, or the one write that was under way.
TEST(PrefsStoreSharingTest, KillsDuringDivertedWritesLoseNothing) {
  TempDir dir;
  int next = 0;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunStream(dir.Path(), next, fds[1]);
    }
    close(fds[1]);
    const int killAfter = next + SqlitePrefsStore::kRestartPages + 1500 * round;
    int last = next - 1, report;
    while (last < killAfter && ReadReport(fds[0], report)) last = report;
    kill(child, SIGKILL);
    while (ReadReport(fds[0], report)) last = report;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer exited early";
    SqlitePrefsStore store(dir.Path());
    const int inFlight = last + 1;
    int lost = 0;
    for (int k = 0; k < kStreamKeys; ++k) {
      int expected = last - ((last - k) % kStreamKeys + kStreamKeys) % kStreamKeys;
      int got = store.GetInt("k" + std::to_string(k), -1);
      if (got != expected && !(inFlight % kStreamKeys == k && got == inFlight)) ++lost;
    }
    EXPECT_EQ(lost, 0) << "after " << last;
    next = std::max(inFlight, store.GetInt("k" + std::to_string(inFlight % kStreamKeys)) + 1);
  }
}

}  // namespace
