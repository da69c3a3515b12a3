#include "runtime/storage/wal_checkpointer.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

// A pass is requested each time the log has grown by this many pages (4 KiB each) since the
// last request: large enough that the thread rarely flushes the log while the committer
// appends to it (the two then queue on the same file's locks in the kernel), small enough
// that the log stays within a few megabytes under ordinary use.
constexpr int kPassPages = 1024;

// A pass that commits raced with leaves the log unable to restart, so the thread follows up
// at once with shorter passes over what arrived meanwhile, up to this many.
constexpr int kPassesPerRequest = 8;

// When the last pass was raced, the thread tries again after this long even without a
// request, so that a log left long by a stream of commits is finished off once it pauses.
constexpr std::chrono::milliseconds kRetryAfter{500};

// A restart that could not run (an I/O error, say) is tried again after this long.
constexpr std::chrono::milliseconds kRestartRetry{20};

// The restart waits this long at most for a lock it needs, then retries; while the committer
// keeps its promise no connection holds one for long.
constexpr int kBusyTimeoutMs = 100;

}  // namespace

WalCheckpointer::WalCheckpointer(const std::filesystem::path& file,
                                 const std::filesystem::path& shownFile)
    : db(nullptr, sqlite3_close) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  db.reset(raw);
  // NORMAL makes each checkpoint flush the log before copying it and the database after,
  // which is what keeps a power loss during a checkpoint harmless.
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    throw std::runtime_error("cannot open stored settings at " + shownFile.string() + ": " +
                             (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  thread = std::jthread([this](std::stop_token stop) { Run(stop); });
}

// Members tear down in the order their declaration documents; the thread is woken to see
// the stop.
WalCheckpointer::~WalCheckpointer() {
  thread.request_stop();
  wake.release();
}

void WalCheckpointer::OnCommit(int walPages) {
  commits.fetch_add(1, std::memory_order_relaxed);
  // A shorter log than last time means it restarted.
  if (walPages < walPagesAtLastRequest) walPagesAtLastRequest = 0;
  if (walPages - walPagesAtLastRequest < kPassPages) return;
  walPagesAtLastRequest = walPages;
  if (!passRequested.exchange(true, std::memory_order_acq_rel)) wake.release();
}

void WalCheckpointer::RequestRestart() {
  restarting.store(true, std::memory_order_release);
  restartRequested.store(true, std::memory_order_release);
  wake.release();
}

void WalCheckpointer::Run(std::stop_token stop) {
  bool caughtUp = true;
  while (!stop.stop_requested()) {
    if (caughtUp) {
      wake.acquire();
    } else {
      (void)wake.try_acquire_for(kRetryAfter);
    }
    if (stop.stop_requested()) return;
    passRequested.store(false, std::memory_order_release);
    if (restartRequested.exchange(false, std::memory_order_acq_rel)) {
      Restart(stop);
      caughtUp = true;
    } else {
      caughtUp = Passes();
    }
  }
}

// PASSIVE never takes the writer's lock, so commits proceed while pages are copied and
// flushed. True when the last pass was one that no commit raced with.
bool WalCheckpointer::Passes() {
  for (int pass = 0; pass < kPassesPerRequest; ++pass) {
    uint64_t before = commits.load(std::memory_order_relaxed);
    int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                       nullptr);
    // A failed pass leaves the log valid, only longer; the retry comes after kRetryAfter.
    if (rc != SQLITE_OK) return false;
    if (commits.load(std::memory_order_relaxed) == before) return true;
  }
  return false;
}

// With no commits coming, RESTART copies what is left and flushes the database, so that the
// next commit starts the log over from its first byte. This thread makes that commit itself:
// it cuts the file back to journal_size_limit, and the commit that writes a log's header
// also flushes it, waits better taken here than by the committer's next write. The file is
// reused rather than cut to zero, so the committer's next appends need no new blocks.
void WalCheckpointer::Restart(std::stop_token stop) {
  while (!stop.stop_requested()) {
    int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr,
                                       nullptr);
    if (rc == SQLITE_OK) break;
    std::this_thread::sleep_for(kRestartRetry);
  }
  StartLog();
  restarting.store(false, std::memory_order_release);
}

// Rewrites the header page as it is, the smallest commit there is. Best effort: without it
// the committer writes the header instead.
void WalCheckpointer::StartLog() {
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db.get(), "PRAGMA user_version", -1, &read, nullptr) != SQLITE_OK) return;
  int version = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int(read, 0) : 0;
  sqlite3_finalize(read);
  std::string rewrite = "PRAGMA user_version = " + std::to_string(version);
  sqlite3_exec(db.get(), rewrite.c_str(), nullptr, nullptr, nullptr);
}
