/*
 * Opens the lock file and takes a non-blocking exclusive flock on it in the constructor, turning
 * each failure into a one-line exception. The destructor's close gives the lock up; the file
 * itself stays on disk.
 */
#include "runtime/storage/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

DataDirLock::DataDirLock(const std::filesystem::path& lockFile,
                         const std::filesystem::path& shownFile) {
  auto fail = [&](const std::string& reason) {
    throw std::runtime_error("cannot open stored settings at " + shownFile.string() + ": " +
                             reason);
  };
  fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    int error = errno;
    // With O_NOFOLLOW, a link as the last path element gives ELOOP.
    if (error == ELOOP) fail(lockFile.string() + " is a symbolic link");
    fail("cannot open " + lockFile.string() + ": " + std::strerror(error));
  }
  // Per open file description, so a second store in this same process is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close can change errno. The close is needed here because a throwing constructor
    // runs no destructor.
    int error = errno;
    ::close(fd);
    fd = -1;
    if (error == EWOULDBLOCK) fail("data directory in use by another process");
    fail("cannot lock " + lockFile.string() + ": " + std::strerror(error));
  }
}

DataDirLock::~DataDirLock() {
  if (fd >= 0) ::close(fd);
}
