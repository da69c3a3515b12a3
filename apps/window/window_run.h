#pragma once
// The run of `redline window`, in the window client `redline-window`, which parses the same
// command line as `redline` and links the drawing and sound libraries.

#include <iosfwd>
#include <string>
#include "apps/window/window_command.h"

// Runs the parsed subcommand; the exit code.
int RunWindowCommand(WindowCommand& window, const std::string& assetsDir, const std::string& dataDir, std::ostream& out,
                     std::ostream& err);
