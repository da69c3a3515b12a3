#pragma once
// The `redline window` subcommand: its options on the command line, and the hand-over to the
// program that runs it.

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
// The window is another program, `redline-window` beside this one: linked here, the libraries
// it draws and plays sound with (SDL2, OpenGL, X11, Wayland, PulseAudio, FreeType) would cost
// every other command about 10 ms and 11 MB to map and relocate at start. `redline window`
// hands its whole command line over to it (see window_run.h); returns only on failure.
int StartWindowClient(char** argv, std::ostream& err);
