#pragma once
// What the scenario line compilers share: the word readers with their range checks, the
// comparison of a read value with a wanted one, and the compilers that one file hands to
// another (conditions to `run until` and `expect`, record checks to conditions, commands to
// the line dispatcher). Internal to the scenario parser: other code includes scenario_parser.h.

#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "apps/redline/scenario_parser.h"
#include "apps/redline/scenario_runner.h"
#include "platform/engine/value.h"

namespace scenario::parse {
using Words = std::vector<std::string>;
using Outcome = ScenarioRunner::Outcome;
using Action = ScenarioRunner::Action;
using Check = std::function<Outcome()>;

[[noreturn]] inline void Bad(const std::string& what) { throw ScenarioSyntaxError(what); }

inline Outcome Fail(const std::string& message) { return {false, message}; }

// Limits that keep every conversion of a scenario number defined: frame counts fit a long,
// seconds times 60 fit a frame count, clock moves fit the tick range of a TimeSpan.
constexpr double kMaxFrames = 1e9;
constexpr double kMaxSeconds = 1e7;       // about 115 days of frames
constexpr double kMaxClockSeconds = 3e11;  // about 9,500 years
constexpr double kMaxInt = 2147483647.0;

// Word readers (scenario_words.cpp): each returns what the word says or throws
// ScenarioSyntaxError saying what was expected.
double ParseNumber(const std::string& w, const std::string& what);
long long ParseWhole(const std::string& w, const std::string& what, double lo, double hi);
double ParseSeconds(const std::string& w);
std::string PathOf(const std::string& w);
std::string Unquote(const std::string& w);
Value Literal(const std::string& w);
// Words from..to-1 joined by blanks: the subject of a check, the rest of a line.
std::string Join(const Words& w, size_t from, size_t to = std::string::npos);
std::pair<std::string, std::string> ParseAdFormat(const std::string& w);

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
Op ParseOp(const std::string& w);
bool Compare(const Value& got, Op op, const Value& want);

// The condition that starts at w[i], as `expect` and `run until` read it.
Check CompileCondition(const Words& w, size_t i, ScenarioRunner& runner);

// Checks on what the sandboxes and the game recorded since the last mark; each starts at
// w[i], which is its kind or "no".
Check CompileAd(const Words& w, size_t i, ScenarioRunner& runner);
Check CompileEvent(const Words& w, size_t i, ScenarioRunner& runner);
Check CompileSolar(const Words& w, size_t i, ScenarioRunner& runner);
Check CompileRaised(const Words& w, size_t i, ScenarioRunner& runner);
Check CompileAndroid(const Words& w, size_t i, ScenarioRunner& runner);

// The commands with more than one form; w[0] is the command.
Action Ads(const Words& w, ScenarioRunner& runner);
Action Device_(const Words& w);
Action Clock(const Words& w);
Action Run(const Words& w, ScenarioRunner& runner);
Action Set(const Words& w, ScenarioRunner& runner);
Action App(const Words& w, ScenarioRunner& runner);
Action Tap(const Words& w, ScenarioRunner& runner);
Action PressOrRelease(const Words& w, ScenarioRunner& runner);
Action Place(const Words& w, ScenarioRunner& runner);
Action SetActive(const Words& w, ScenarioRunner& runner);
Action Android(const Words& w, ScenarioRunner& runner);
Action Consent(const Words& w, ScenarioRunner& runner);
// The player's input (scenario_input_commands.cpp).
Action Touch(const Words& w, ScenarioRunner& runner);
Action Mouse(const Words& w, ScenarioRunner& runner);
Action Scroll(const Words& w, ScenarioRunner& runner);
Action Type(const Words& w, ScenarioRunner& runner);
Action Slide(const Words& w, ScenarioRunner& runner);
Check CompilePage(const Words& w, size_t i, ScenarioRunner& runner);
Action Remote(const Words& w, ScenarioRunner& runner);
Action Web(const Words& w, ScenarioRunner& runner);
Action Review(const Words& w, ScenarioRunner& runner);
Check CompileReview(const Words& w, size_t i, ScenarioRunner& runner);
}  // namespace scenario::parse
