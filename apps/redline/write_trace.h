#pragma once
// `redline play --trace-writes FILE`: every stored-settings write the game makes, as lines
// that a process killed at any moment leaves complete up to the last one it wrote:
//   "set\t<prefs line>" just before a write, "done" once it has returned.
// The prefs line is the one `redline prefs` prints for the key afterwards, so a checker can
// compare the two as text. Each line is one write(2) to the file, so nothing sits in a buffer.

#include <string>

class WriteTrace {
 public:
  // Throws std::runtime_error naming the file when it cannot be created.
  explicit WriteTrace(const std::string& file);
  ~WriteTrace();
  WriteTrace(const WriteTrace&) = delete;
  WriteTrace& operator=(const WriteTrace&) = delete;
};
