#pragma once
// Reads one int a child process wrote to a pipe (its progress report); false at the end of
// the stream, including when the child died part-way through a report.

#include <unistd.h>
#include <cstddef>

inline bool ReadReport(int fd, int& value) {
  char* out = reinterpret_cast<char*>(&value);
  size_t got = 0;
  while (got < sizeof value) {
    ssize_t n = read(fd, out + got, sizeof value - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}
