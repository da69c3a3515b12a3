#pragma once
// FileStamp: what stat says of a file (device, inode, size, change times), taken just before
// the file is read, to tell later whether the bytes read are still the file's without reading
// it again. A file written within a moment of the stamp may have changed without its times
// moving (file systems keep times at a coarse tick), so such a stamp proves nothing and the
// caller compares bytes instead.

#include <ctime>
#include <string>

class FileStamp {
 public:
  // The stamp of `path` now; an invalid one when it cannot be stat'ed.
  static FileStamp Of(const std::string& path);

  // True when `path` certainly holds what it held at the stamp; false when it may not.
  bool StillHolds(const std::string& path) const;

 private:
  // Times this close to the moment of stamping may hide a change.
  static constexpr long long kRacyNanos = 2'000'000'000;
  bool valid_ = false;
  unsigned long long device_ = 0, inode_ = 0;
  long long size_ = 0, modified_ = 0, changed_ = 0;  // size in bytes; times in ns
  long long takenAt_ = 0;                             // ns of the real-time clock
};
