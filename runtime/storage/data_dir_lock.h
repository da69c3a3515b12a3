#pragma once
// Keeps a data directory to one store at a time: an exclusive flock on <dataDir>/prefs.lock,
// held from construction to destruction. The kernel releases it when the holder exits or is
// killed, so a crash never leaves the directory locked.

#include <filesystem>

class DataDirLock {
 public:
  // Throws std::runtime_error with a one-line message naming `shownFile` when another store,
  // in this process or another, holds the directory, or when the lock file cannot be opened.
  DataDirLock(const std::filesystem::path& lockFile, const std::filesystem::path& shownFile);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  int fd = -1;  // open and locked for the object's whole life
};
