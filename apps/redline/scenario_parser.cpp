/*
 * Compiles a scenario line in two steps: the text is split into words, then the first word picks
 * the branch that checks the others and returns an action to run later. Wrong syntax throws
 * ScenarioSyntaxError during compilation, while trouble that shows only when the action runs, such
 * as a component that does not exist, comes back as a failed Outcome. The actions built here copy
 * their parsed values but hold the runner by reference, so the runner must outlive them.
 */
#include "apps/redline/scenario_parser.h"

#include <algorithm>
#include <cctype>
#include "apps/redline/scenario_parse_internal.h"
#include "apps/redline/scenario_query.h"
#include "platform/engine/scene_manager.h"

using namespace scenario::parse;

// Quotes stay in the word so that later readers can tell the text "5" from the number 5. A blank
// or comment-only line gives an empty list, which must not reach CompileScenarioLine, because that
// reads w[0] unchecked.
std::vector<std::string> SplitScenarioLine(const std::string& line) {
  Words words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    bool quoted = false;
    int depth = 0;  // blanks inside parentheses stay in the word: vec(0, 0, 13.8)
    while (i < line.size() && (quoted || depth > 0 || !std::isspace(static_cast<unsigned char>(line[i])))) {
      char ch = line[i++];
      // Taking the escaped character here keeps \" from closing the text; outside quotes a
      // backslash is an ordinary character.
      if (quoted && ch == '\\' && i < line.size()) {
        word += line[i++];
        continue;
      }
      if (ch == '"') quoted = !quoted;
      if (!quoted && ch == '(') ++depth;
      if (!quoted && ch == ')' && depth > 0) --depth;
      word += ch;
    }
    if (quoted) throw ScenarioSyntaxError("unterminated quoted text");
    if (depth > 0) throw ScenarioSyntaxError("unclosed parenthesis in " + word);
    words.push_back(word);
  }
  return words;
}

Action CompileScenarioLine(ScenarioRunner& runner, const Words& w) {
  const std::string& c = w[0];
  // n counts the command word too, so "seed N" needs 2.
  auto arity = [&](size_t n, const char* usage) {
    if (w.size() != n) Bad(std::string("expected: ") + usage);
  };
  if (c == "fresh") return arity(1, "fresh"), Action([&runner] { return runner.Fresh(), Outcome{}; });
  if (c == "seed") {
    arity(2, "seed N");
    auto s = static_cast<uint32_t>(ParseWhole(w[1], "a seed", 0, 4294967295.0));
    return [s, &runner] { return runner.SetSeed(s), Outcome{}; };
  }
  if (c == "device") return Device_(w);
  if (c == "clock") return Clock(w);
  if (c == "launch") return arity(1, "launch"), Action([&runner] { return runner.EnsureEngine().Launch(), Outcome{}; });
  if (c == "load") {
    arity(2, "load NAME|INDEX");
    std::string target = w[1];
    // Only an all-digit target is an index: 3 loads by index, while Level3 and -1 leave index at
    // -1 and load by name.
    bool numeric = std::all_of(target.begin(), target.end(), ::isdigit);
    int index = numeric ? static_cast<int>(ParseWhole(target, "a build index", 0, kMaxInt)) : -1;
    return [target, index, &runner] {
      runner.EnsureEngine();
      if (index >= 0) SceneManager::LoadScene(index);
      else SceneManager::LoadScene(target);
      runner.RunFrames(1);
      return Outcome{};
    };
  }
  if (c == "run") return Run(w, runner);
  if (c == "call") {
    arity(2, "call Type.Operation(args) | call Path:Type.Operation(args)");
    // Quotes name a path with blanks before the argument list; inside it they make texts.
    size_t open = w[1].find('(');
    // Without a parenthesis the whole word goes through PathOf, and the next check rejects it.
    std::string target = PathOf(w[1].substr(0, open)) + (open == std::string::npos ? "" : w[1].substr(open));
    if (target.find('(') == std::string::npos || target.back() != ')') Bad("expected Type.Operation(args), got " + target);
    // Type, operation and arguments are looked up when the action runs, since the component may
    // not exist while the line is compiled.
    return [target, &runner]() -> Outcome {
      runner.RequireEngine("call " + target);
      Value result;
      std::string why;
      if (!scenario::CallOperation(target, result, why)) return Fail("to call " + target + " got " + why);
      return {};
    };
  }
  if (c == "tap") return Tap(w, runner);
  if (c == "press" || c == "release") return PressOrRelease(w, runner);
  if (c == "place") return Place(w, runner);
  if (c == "activate" || c == "deactivate") return SetActive(w, runner);
  if (c == "android") return Android(w, runner);
  if (c == "touch") return Touch(w, runner);
  if (c == "mouse") return Mouse(w, runner);
  if (c == "scroll") return Scroll(w, runner);
  if (c == "type") return Type(w, runner);
  if (c == "slide") return Slide(w, runner);
  if (c == "consent") return Consent(w, runner);
  if (c == "remote") return Remote(w, runner);
  if (c == "web") return Web(w, runner);
  if (c == "review") return Review(w, runner);
  if (c == "relaunch") return arity(1, "relaunch"), Action([&runner] { return runner.Relaunch(), Outcome{}; });
  if (c == "set") return Set(w, runner);
  if (c == "app") return App(w, runner);
  if (c == "ads") return Ads(w, runner);
  if (c == "mark") return arity(1, "mark"), Action([&runner] { return runner.Mark(), Outcome{}; });
  if (c == "autopilot") {
    arity(2, "autopilot on|off");
    if (w[1] != "on" && w[1] != "off") Bad("autopilot takes on or off, got " + w[1]);
    bool on = w[1] == "on";
    return [on, &runner] { return runner.SetAutopilot(on), Outcome{}; };
  }
  if (c == "expect") {
    // Compiling the condition now makes its syntax errors surface before the action runs; the
    // check itself is evaluated on each call of the action.
    Check check = CompileCondition(w, 1, runner);
    return [check, &runner] {
      runner.EnsureEngine();
      return check();
    };
  }
  Bad("unknown command \"" + c + "\"");
}
