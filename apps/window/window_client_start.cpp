/*
 * Replaces the current process with redline-window from its own directory, passing the arguments
 * on; it returns, with 2, only if execv fails.
 */
#include "apps/window/window_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <unistd.h>

int StartWindowClient(char** argv, std::ostream& err) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string client = (ec ? std::filesystem::path(argv[0]) : self).replace_filename("redline-window").string();
  execv(client.c_str(), argv);
  err << "redline: cannot start the window client " << client << ": " << std::strerror(errno) << "\n";
  return 2;
}
