#include "runtime/storage/wal_checkpointer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include "runtime/core/off_this_core.h"

namespace {

// A restart that could not run (an I/O error, say) is tried again after this long.
constexpr std::chrono::milliseconds kRestartRetry{20};

// The restart waits this long at most for a lock it needs, then retries; while the committer
// keeps its promise no connection holds one for long.
constexpr int kBusyTimeoutMs = 100;

// Bytes of log handed to the disk per step, about a tenth of a millisecond of this thread's
// CPU, and the sleep after each step, which leaves the core to the committer. The disk
// works through the steps meanwhile, so a slow disk does not make the steps slower.
constexpr off_t kFlushStep = 256 * 1024;
constexpr std::chrono::microseconds kStepPause{100};

}  // namespace

WalCheckpointer::WalCheckpointer(const std::filesystem::path& path, bool startLog)
    : file(path), log(std::filesystem::path(path) += "-wal"), restarting(startLog),
      db(nullptr, sqlite3_close) {
  thread = std::jthread(OffThisCore([this, startLog](std::stop_token stop) {
    if (!Open(stop)) return;
    if (startLog) {
      StartLog();
      restarting.store(false, std::memory_order_release);
    }
    Run(stop);
  }));
}

// On this thread, so that the committer's open does not wait for a second connection. The
// committer has already opened the file, so a failure here is passing (a lock, say) and is
// tried again; until then requests wait in the semaphore.
bool WalCheckpointer::Open(std::stop_token stop) {
  while (!stop.stop_requested()) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    Connection connection(raw, sqlite3_close);
    // NORMAL makes each checkpoint flush the log before copying it and the database after,
    // which is what keeps a power loss during a checkpoint harmless.
    if (rc == SQLITE_OK) {
      rc = sqlite3_exec(raw, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0",
                        nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(raw, kBusyTimeoutMs);
      db = std::move(connection);
      return true;
    }
    std::this_thread::sleep_for(kRestartRetry);
  }
  return false;
}

// Members tear down in the order their declaration documents; the thread is woken to see
// the stop.
WalCheckpointer::~WalCheckpointer() {
  thread.request_stop();
  wake.release();
}

void WalCheckpointer::RequestRestart() {
  hurry.store(false, std::memory_order_relaxed);
  restarting.store(true, std::memory_order_release);
  wake.release();
}

void WalCheckpointer::Run(std::stop_token stop) {
  for (;;) {
    wake.acquire();
    if (stop.stop_requested()) return;
    if (restarting.load(std::memory_order_acquire)) Restart(stop);
  }
}

// RESTART copies the log into the database file and flushes it; the commit after it starts
// the log over from its first byte, and this thread makes that commit itself. The file is
// reused rather than cut to zero, so the committer's next appends need no new blocks.
void WalCheckpointer::Restart(std::stop_token stop) {
  FlushLogInSteps(stop);
  while (!stop.stop_requested()) {
    int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr,
                                       nullptr);
    if (rc == SQLITE_OK) break;
    if (!hurry.load(std::memory_order_relaxed)) std::this_thread::sleep_for(kRestartRetry);
  }
  StartLog();
  restarting.store(false, std::memory_order_release);
}

// Rewrites the header page as it is, the smallest commit there is; being the log's first
// frame it writes and flushes the log's header. Best effort: without it the committer's
// next commit does that instead.
void WalCheckpointer::StartLog() {
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db.get(), "PRAGMA user_version", -1, &read, nullptr) != SQLITE_OK) return;
  int version = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int(read, 0) : 0;
  sqlite3_finalize(read);
  char rewrite[48];  // formatted in place: this thread allocates nothing of its own
  std::snprintf(rewrite, sizeof rewrite, "PRAGMA user_version = %d", version);
  sqlite3_exec(db.get(), rewrite, nullptr, nullptr, nullptr);
}

// Writing a log of kRestartPages back takes a few milliseconds of CPU in the thread that
// flushes it, in one stretch inside the checkpoint's flush; on a core shared with the
// committer, whose next tick may be milliseconds away, that stretch is the committer's wait.
// Handed to the disk a step at a time here, with a sleep after each, the log is being
// written when the checkpoint flushes it, which then only waits. Best effort: whatever is
// left the checkpoint writes back as before.
void WalCheckpointer::FlushLogInSteps(std::stop_token stop) {
  int fd = ::open(log.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  off_t size = ::fstat(fd, &info) == 0 ? info.st_size : 0;
  for (off_t at = 0; at < size && !stop.stop_requested(); at += kFlushStep) {
    if (hurry.load(std::memory_order_relaxed)) break;
    if (::sync_file_range(fd, at, kFlushStep, SYNC_FILE_RANGE_WRITE) != 0) break;
    std::this_thread::sleep_for(kStepPause);
  }
  ::close(fd);
}
