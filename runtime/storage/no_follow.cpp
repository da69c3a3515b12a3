#include "runtime/storage/no_follow.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <mutex>

namespace {

// The unix VFS calls open(2) through this pointer for the database, its log, its shared
// memory index and the directory it flushes; O_NOFOLLOW makes each of them fail with ELOOP
// on a link instead of opening the link's target.
int OpenNoFollow(const char* path, int flags, int mode) {
  return ::open(path, flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

}  // namespace

void InstallNoFollowOpen() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    if (vfs && vfs->iVersion >= 3 && vfs->xSetSystemCall) {
      vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenNoFollow));
    }
  });
}

std::optional<std::string> SymlinkProblem(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
  return path.string() + " is a symbolic link";
}
