/*
 * Flushes a directory through a read-only descriptor opened just for the fsync.
 */
#include "runtime/storage/sync_directory.h"

#include <fcntl.h>
#include <unistd.h>

void SyncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
