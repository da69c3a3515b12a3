#include "runtime/storage/side_prefs_file.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "runtime/core/off_this_core.h"
#include "runtime/storage/no_follow.h"
#include "runtime/storage/sync_directory.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

fs::path Companion(const fs::path& file, const char* suffix) {
  fs::path companion = file;
  companion += suffix;
  return companion;
}

}  // namespace

SidePrefsFile::SidePrefsFile(const fs::path& path, const fs::path& shownPath, int pages)
    : file(path), shownFile(shownPath), pageSize(pages) {
  // Refused here, where the message can reach the user, rather than on the opener.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (auto problem = SymlinkProblem(Companion(file, suffix))) {
      throw std::runtime_error("cannot open stored settings at " + shownFile.string() + ": " +
                               *problem);
    }
  }
  if (Exists(file) || Exists(Companion(file, "-wal"))) {
    OpenNow();
    openedAtOnce = true;
    return;
  }
  // A failure leaves the store without windows (its log then only restarts when Sets pause
  // long enough), which is no reason to stop a run.
  opener = std::jthread(OffThisCore([this] {
    try {
      OpenNow();
      SyncDirectory(file.parent_path());  // the new files' entries, off the committer's thread
    } catch (const std::runtime_error&) {
    }
  }));
}

void SidePrefsFile::OpenNow() {
  prefs = std::make_unique<PrefsFile>(file, shownFile, pageSize);
  sqlite3_wal_hook(prefs->Handle(), &SidePrefsFile::OnWalCommit, this);
  // The log is started in the background, long before the first window needs it.
  checkpointer = std::make_unique<WalCheckpointer>(file, true);
  ready.store(true, std::memory_order_release);
}

int SidePrefsFile::OnWalCommit(void* side, sqlite3*, const char*, int pages) {
  static_cast<SidePrefsFile*>(side)->walPages = pages;
  return SQLITE_OK;
}

SidePrefsFile::~SidePrefsFile() {
  if (opener.joinable()) opener.join();
  Close();
}

// Both connections close first; the last close copies the log into the file and deletes
// it. The file goes only when that left no log behind: a new file beside an old log would
// take the old log's pages as its own.
void SidePrefsFile::Close() {
  checkpointer.reset();
  prefs.reset();
  if (!removeOnClose || Exists(Companion(file, "-wal"))) return;
  ::unlink(file.c_str());
  ::unlink(Companion(file, "-shm").c_str());
}
