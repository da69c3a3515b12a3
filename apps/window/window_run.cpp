#include "apps/window/window_run.h"

#include <ostream>
#include "apps/window/window_app.h"

int RunWindowCommand(WindowCommand& window, const std::string& assetsDir, const std::string& dataDir, std::ostream& out,
                     std::ostream& err) {
  WindowOptions o = window.options;
  std::string why;
  o.assetsDir = assetsDir;
  o.dataDir = dataDir;
  ParseWindowSize(window.size, o.width, o.height, why);
  ParseSeconds(window.after, o.after, why);
  if (!window.benchmark.empty()) ParseSeconds(window.benchmark, o.benchmark, why);
  for (const std::string& text : window.clicks) {
    ScriptedClick c;
    ParseClick(text, c, why);
    o.clicks.push_back(c);
  }
  for (const std::string& text : window.swipes) {
    ScriptedSwipe s;
    ParseSwipe(text, s, why);
    o.swipes.push_back(s);
  }
  for (const std::string& text : window.keys) {
    ScriptedKey k;
    ParseKey(text, k, why);
    o.keys.push_back(k);
  }
  return WindowApp(o, out, err).Run();
}
