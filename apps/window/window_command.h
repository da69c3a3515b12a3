#pragma once
// The `redline window` subcommand: its options on the command line and its run.

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <memory>
#include <string>
#include "apps/window/window_options.h"

struct WindowCommand {
  CLI::App* command = nullptr;
  WindowOptions options;
  std::string size = "1280x720";
  std::string after = "5s";
  std::vector<std::string> clicks;
  std::vector<std::string> keys;
  std::vector<std::string> swipes;
  std::string benchmark;
};

// Adds the subcommand to `app`; `dataDir` is shared with the other subcommands.
std::unique_ptr<WindowCommand> AddWindowCommand(CLI::App& app, std::string& dataDir);
// Runs it when parsed; the exit code.
int RunWindowCommand(WindowCommand& window, const std::string& assetsDir, const std::string& dataDir, std::ostream& out,
                     std::ostream& err);
