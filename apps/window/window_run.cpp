/*
 * Turns the parsed command line into a finished WindowOptions and runs the window with it. The
 * options bound directly are copied, the folders come from the caller, and the ones kept as text
 * go through their parsers again; the window's result is the exit code.
 */
#include "apps/window/window_run.h"

#include <ostream>
#include "apps/window/window_app.h"

namespace {
// The option's texts read by its parser; the command line's checks have refused any it cannot read.
template <class T>
std::vector<T> ParsedAll(const std::vector<std::string>& texts, bool (*parse)(const std::string&, T&, std::string&)) {
  std::vector<T> out;
  std::string why;
  for (const std::string& text : texts) {
    T v{};
    parse(text, v, why);
    out.push_back(v);
  }
  return out;
}
}  // namespace

int RunWindowCommand(WindowCommand& window, const std::string& assetsDir, const std::string& dataDir, std::ostream& out,
                     std::ostream& err) {
  // A copy, so the caller's WindowCommand keeps its own values.
  WindowOptions o = window.options;
  std::string why;
  o.assetsDir = assetsDir;
  o.dataDir = dataDir;
  ParseWindowSize(window.size, o.width, o.height, why);
  ParseSeconds(window.after, o.after, why);
  // Empty means the option was not given; benchmark then stays 0, which is off.
  if (!window.benchmark.empty()) ParseSeconds(window.benchmark, o.benchmark, why);
  o.clicks = ParsedAll(window.clicks, ParseClick);
  o.swipes = ParsedAll(window.swipes, ParseSwipe);
  o.keys = ParsedAll(window.keys, ParseKey);
  return WindowApp(o, out, err).Run();
}
