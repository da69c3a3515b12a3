#pragma once
// Restarts one SQLite file's write-ahead log from a thread and a connection of its own, so
// that the thread committing to the file never waits for the database file to be written.
//
// A restart (RequestRestart) is made while the committer promises to commit nothing to the
// file, until Restarting() reads false: the thread copies the log into the database file,
// flushes it, and starts the log over with a commit of its own (cut back to the connection's
// journal_size_limit). The log is never checkpointed at other times: a checkpoint that
// catches up makes the committer's next commit start the log over, and starting a log
// flushes its header, a wait the committer must not take.
//
// On a core shared with the committer, the thread never holds the CPU long at a time: it
// writes the log back in short steps with sleeps between them before the checkpoint flushes
// it, so the committer waits at most one step for it.

#include <atomic>
#include <filesystem>
#include <memory>
#include <semaphore>
#include <stop_token>
#include <thread>

struct sqlite3;

class WalCheckpointer {
 public:
  // `file` must exist: the committer opened it first. The thread opens its own connection,
  // so construction takes no longer than starting a thread. With `startLog`, the thread
  // first starts the file's log, so that the committer's first commit does not write and
  // flush the log's header; Restarting() reads true until then.
  WalCheckpointer(const std::filesystem::path& file, bool startLog);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // From the committing thread; see the class comment for the promise it makes.
  void RequestRestart();
  bool Restarting() const { return restarting.load(std::memory_order_acquire); }
  // Asks the restart under way to finish as fast as it can: no more steps or sleeps, as
  // when the log has grown so long meanwhile that its length matters more than the core.
  // Cleared by the next RequestRestart.
  void Hurry() { hurry.store(true, std::memory_order_relaxed); }

 private:
  using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

  bool Open(std::stop_token stop);
  void Run(std::stop_token stop);
  void Restart(std::stop_token stop);
  void StartLog();
  void FlushLogInSteps(std::stop_token stop);

  std::filesystem::path file;
  std::filesystem::path log;  // the file's write-ahead log
  std::atomic<bool> restarting{false};
  std::atomic<bool> hurry{false};

  // Declaration order is teardown order reversed: the thread stops before the connection
  // closes. Only the thread touches the connection.
  Connection db;
  // A request is a release; the committer never waits for a lock the thread might hold
  // while the scheduler has it off the CPU.
  std::counting_semaphore<> wake{0};
  std::jthread thread;
};
