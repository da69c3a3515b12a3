#pragma once
// The side file that takes a store's writes while prefs.db's log restarts, with the
// checkpointer that restarts its own log.
//
// A side file holds rows only while a run has keys diverted to it, and a store that closes
// with none removes it. So a missing file has nothing to read at open, and it is made on a
// thread of its own instead, in the background: the first window that needs it comes
// megabytes of log later. An existing file (a killed run, or one whose last fold failed) is
// opened at once, since its rows are the keys' latest values.
//
// Ready() reads false until the file is open; until then the committer must not touch
// File() or Checkpointer(). Used from one thread (the committer) besides the opener.

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "runtime/storage/prefs_file.h"
#include "runtime/storage/wal_checkpointer.h"

class SidePrefsFile {
 public:
  // Throws std::runtime_error, like PrefsFile, when an existing file cannot be opened, or
  // when any of the file's names is a symbolic link.
  SidePrefsFile(const std::filesystem::path& file, const std::filesystem::path& shownFile,
                int pageSize);
  ~SidePrefsFile();
  SidePrefsFile(const SidePrefsFile&) = delete;
  SidePrefsFile& operator=(const SidePrefsFile&) = delete;

  bool Ready() const { return ready.load(std::memory_order_acquire); }
  // The file existed, so it is open already and may hold rows to read.
  bool OpenedAtOnce() const { return openedAtOnce; }
  PrefsFile& File() { return *prefs; }
  WalCheckpointer& Checkpointer() { return *checkpointer; }
  bool Restarting() const { return checkpointer->Restarting(); }
  // The log's length in pages after the last commit to it, as far as the committer knows:
  // the count a restart leaves stale is cleared by ForgetLog once the restart is over.
  int WalPages() const { return walPages; }
  void ForgetLog() { walPages = 0; }
  // The committer's promise that the file holds no row: it is removed when it closes.
  void RemoveOnClose() { removeOnClose = true; }

 private:
  static int OnWalCommit(void* side, struct sqlite3* db, const char* schema, int walPages);
  void OpenNow();
  void Close();

  std::filesystem::path file;
  std::filesystem::path shownFile;
  int pageSize;
  bool removeOnClose = false;
  bool openedAtOnce = false;
  int walPages = 0;  // written by SQLite's commit hook, on the committer's thread
  std::atomic<bool> ready{false};
  std::unique_ptr<PrefsFile> prefs;
  std::unique_ptr<WalCheckpointer> checkpointer;
  std::jthread opener;  // joined first, so the rest outlives it
};
