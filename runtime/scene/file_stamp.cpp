/*
 * Compares two stat results field by field, once the clock time of the first shows its file times
 * to be old enough to rely on.
 */
#include "runtime/scene/file_stamp.h"

#include <sys/stat.h>

namespace {
long long Nanos(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec; }
}  // namespace

FileStamp FileStamp::Of(const std::string& path) {
  FileStamp s;
  timespec now{};
  struct stat st {};
  // The clock is read before stat, so a write that lands between the two falls inside the racy
  // window.
  if (clock_gettime(CLOCK_REALTIME, &now) != 0 || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
  s.valid_ = true;
  s.device_ = st.st_dev;
  s.inode_ = st.st_ino;
  s.size_ = st.st_size;
  s.modified_ = Nanos(st.st_mtim);
  s.changed_ = Nanos(st.st_ctim);
  s.takenAt_ = Nanos(now);
  return s;
}

bool FileStamp::StillHolds(const std::string& path) const {
  // Stamped at 10 s, a file modified at 8.5 s fails here; one modified at 7 s is compared.
  if (!valid_ || modified_ > takenAt_ - kRacyNanos || changed_ > takenAt_ - kRacyNanos) return false;
  FileStamp now = Of(path);
  return now.valid_ && now.device_ == device_ && now.inode_ == inode_ && now.size_ == size_ &&
         now.modified_ == modified_ && now.changed_ == changed_;
}
