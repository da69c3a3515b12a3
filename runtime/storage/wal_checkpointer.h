#pragma once
// Checkpoints one SQLite file from a thread and a connection of its own, so that the thread
// committing to the file never waits for the database file to be written.
//
// Two kinds of work:
// - passes (OnCommit): PASSIVE checkpoints, which never block the committer. The log restarts
//   at the first commit after a pass that caught up, which needs a pause in the commits.
// - a restart (RequestRestart): the caller promises to commit nothing to the file until
//   Restarting() reads false; the thread then checkpoints everything and starts the log over
//   (cut back to the connection's journal_size_limit), which bounds the log even under a
//   stream of commits without pauses.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <semaphore>
#include <stop_token>
#include <thread>

struct sqlite3;

class WalCheckpointer {
 public:
  // Throws std::runtime_error (naming `shownFile`) when the file cannot be opened.
  WalCheckpointer(const std::filesystem::path& file, const std::filesystem::path& shownFile);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // From the committing thread after each commit, with the log's length in pages.
  void OnCommit(int walPages);
  // From the committing thread; see the class comment for the promise it makes.
  void RequestRestart();
  bool Restarting() const { return restarting.load(std::memory_order_acquire); }

 private:
  using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

  void Run(std::stop_token stop);
  bool Passes();
  void Restart(std::stop_token stop);
  void StartLog();

  int walPagesAtLastRequest = 0;  // touched only by the committing thread
  std::atomic<bool> restarting{false};
  // Requests are flags plus a wake-up, so the committer never waits for a lock the thread
  // might hold while the scheduler has it off the CPU.
  std::atomic<bool> passRequested{false};
  std::atomic<bool> restartRequested{false};
  // Commits so far; a pass compares it around itself to see whether one raced it.
  std::atomic<uint64_t> commits{0};

  // Declaration order is teardown order reversed: the thread stops before the connection
  // closes.
  Connection db;
  std::counting_semaphore<> wake{0};
  std::jthread thread;
};
