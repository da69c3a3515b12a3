#include "apps/redline/scenario_parser.h"

#include <cmath>
#include <regex>
#include "apps/redline/scenario_query.h"
#include "platform/engine/button.h"
#include "platform/engine/debug.h"
#include "platform/engine/device.h"
#include "platform/engine/image.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/text.h"
#include "platform/engine/time.h"
#include "runtime/sandbox/sandboxes.h"

using Words = std::vector<std::string>;
using Outcome = ScenarioRunner::Outcome;
using Action = ScenarioRunner::Action;
using Check = std::function<Outcome()>;

std::vector<std::string> SplitScenarioLine(const std::string& line) {
  Words words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    bool quoted = false;
    while (i < line.size() && (quoted || !std::isspace(static_cast<unsigned char>(line[i])))) {
      char ch = line[i++];
      if (quoted && ch == '\\' && i < line.size()) {
        word += line[i++];
        continue;
      }
      if (ch == '"') quoted = !quoted;
      word += ch;
    }
    if (quoted) throw ScenarioSyntaxError("unterminated quoted text");
    words.push_back(word);
  }
  return words;
}

namespace {
[[noreturn]] void Bad(const std::string& what) { throw ScenarioSyntaxError(what); }

Outcome Fail(const std::string& message) { return {false, message}; }

double ParseNumber(const std::string& w, const std::string& what) {
  char* end = nullptr;
  double v = std::strtod(w.c_str(), &end);
  if (w.empty() || *end != '\0' || !std::isfinite(v)) Bad("expected " + what + ", got \"" + w + "\"");
  return v;
}

// "2.5s", "30s".
double ParseSeconds(const std::string& w) {
  if (w.size() < 2 || w.back() != 's') Bad("expected a duration like 2.5s, got \"" + w + "\"");
  double v = ParseNumber(w.substr(0, w.size() - 1), "a duration");
  if (v < 0) Bad("a duration cannot be negative");
  return v;
}

std::string Unquote(const std::string& w) {
  if (w.size() < 2 || w.front() != '"' || w.back() != '"') Bad("expected \"quoted text\", got " + w);
  return w.substr(1, w.size() - 2);
}

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
Op ParseOp(const std::string& w) {
  static const std::pair<const char*, Op> ops[] = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},
                                                   {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
  for (auto& [text, op] : ops)
    if (w == text) return op;
  Bad("expected one of == != < <= > >=, got \"" + w + "\"");
}

// Numbers compare within 0.0001; texts and flags only by == and !=.
bool Compare(const Value& got, Op op, const Value& want) {
  float a, b;
  if (got.ToFloat(a) && want.ToFloat(b)) {
    bool eq = std::fabs(a - b) <= 1e-4f;
    switch (op) {
      case Op::Eq: return eq;
      case Op::Ne: return !eq;
      case Op::Lt: return a < b && !eq;
      case Op::Le: return a < b || eq;
      case Op::Gt: return a > b && !eq;
      case Op::Ge: return a > b || eq;
    }
  }
  bool eq = got.Describe() == want.Describe();
  if (auto* g = got.As<bool>(); g && want.As<int>()) eq = (*g ? 1 : 0) == *want.As<int>();
  if (op == Op::Eq) return eq;
  if (op == Op::Ne) return !eq;
  return false;
}

Value Literal(const std::string& w) {
  bool ok;
  Value v = scenario::ParseLiteral(w, ok);
  if (!ok) Bad("expected a number, true, false, null or \"text\", got " + w);
  return v;
}

std::string Join(const Words& w, size_t from, size_t to = std::string::npos) {
  std::string s;
  for (size_t i = from; i < w.size() && i < to; ++i) s += (i > from ? " " : "") + w[i];
  return s;
}

Check Comparison(std::string subject, std::function<bool(Value&, std::string&)> read, Op op, Value want) {
  return [=]() -> Outcome {
    Value got;
    std::string why;
    if (!read(got, why)) return Fail("expected " + subject + " got " + why);
    if (Compare(got, op, want)) return {};
    return Fail("expected " + subject + " got " + got.Describe());
  };
}

Check CompilePref(const Words& w, size_t i, const std::string& subject) {
  if (w.size() == i + 2 && (w[i + 1] == "absent" || w[i + 1] == "present")) {
    std::string key = w[i];
    bool wantPresent = w[i + 1] == "present";
    return [=]() -> Outcome {
      bool has = PlayerPrefs::HasKey(key);
      if (has == wantPresent) return {};
      return Fail("expected " + subject + " got " + (has ? "present" : "absent"));
    };
  }
  if (w.size() != i + 4) Bad("expected: pref int|float|string KEY OP VALUE, or pref KEY absent|present");
  std::string type = w[i], key = w[i + 1];
  Op op = ParseOp(w[i + 2]);
  Value want = Literal(w[i + 3]);
  if (type != "int" && type != "float" && type != "string") Bad("pref type is int, float or string, got " + type);
  return Comparison(subject, [=](Value& got, std::string& why) {
    if (!PlayerPrefs::HasKey(key)) return why = "absent", false;
    if (type == "int") got = Value(PlayerPrefs::GetInt(key, 0));
    else if (type == "float") got = Value(PlayerPrefs::GetFloat(key, 0.0f));
    else got = Value(PlayerPrefs::GetString(key, ""));
    return true;
  }, op, want);
}

Check CompileLog(const std::string& text, bool wantSeen, const std::string& subject, ScenarioRunner& runner) {
  return [=, &runner]() -> Outcome {
    const auto& entries = ConsoleLog::Entries();
    bool seen = false;
    for (size_t k = std::min(runner.MarkIndex(), entries.size()); k < entries.size() && !seen; ++k)
      seen = entries[k].message.find(text) != std::string::npos;
    if (seen == wantSeen) return {};
    return Fail("expected " + subject + " got " + (seen ? "it in the log" : "no such line"));
  };
}

template <class C>
Check ComponentValue(const std::string& subject, const std::string& path, Op op, Value want,
                     std::function<Value(C*)> read) {
  return Comparison(subject, [=](Value& got, std::string& why) {
    GameObject* go = scenario::FindObject(path, why);
    if (!go) return false;
    C* c = go->GetComponent<C>();
    if (!c) return why = path + " has no such component", false;
    got = read(c);
    return true;
  }, op, want);
}

// "NET.FORMAT" of an ad: admob or max and a format that network serves.
std::pair<std::string, std::string> ParseAdFormat(const std::string& w) {
  size_t dot = w.find('.');
  std::string network = dot == std::string::npos ? w : w.substr(0, dot);
  std::string format = dot == std::string::npos ? "" : w.substr(dot + 1);
  if (network != "admob" && network != "max") Bad("expected admob.FORMAT or max.FORMAT, got \"" + w + "\"");
  if (!AdKnobs::Serves(network, format)) {
    std::string list;
    for (const auto& f : AdKnobs::Formats(network)) list += (list.empty() ? "" : ", ") + f;
    Bad(network + " serves " + list + "; got \"" + format + "\"");
  }
  return {network, format};
}

const char* kAdEvents[] = {"request", "loaded", "load-failed", "shown", "display-failed", "reward", "closed",
                           "paid", "created", "visible", "hidden"};

// The optional "count N" that may end a check at w[k] (never after "no"): N, or -1 when it
// is absent; k moves past it.
int OptionalCount(const Words& w, size_t& k, bool negated) {
  if (negated || k + 2 != w.size() || w[k] != "count") return -1;
  int want = static_cast<int>(ParseNumber(w[k + 1], "a count"));
  k += 2;
  return want;
}

// A check on how many matching records `count` finds since the last mark: none after "no",
// exactly `want`, or at least one when no count was given.
Check CountCheck(bool negated, int want, const std::string& subject, std::function<int()> count) {
  return [=, count = std::move(count)]() -> Outcome {
    int got = count();
    bool ok = negated ? got == 0 : want < 0 ? got > 0 : got == want;
    if (ok) return {};
    return Fail("expected " + subject + " got " + std::to_string(got) + " since the last mark");
  };
}

// ad NET.FORMAT EVENT [count N] | no ad [NET.FORMAT] EVENT
Check CompileAd(const Words& w, size_t i, ScenarioRunner& runner) {
  bool negated = w[i] == "no";
  size_t k = i + (negated ? 2 : 1);
  std::string subject = Join(w, i);
  std::string network, format;
  if (k < w.size() && w[k].find('.') != std::string::npos) {
    std::tie(network, format) = ParseAdFormat(w[k]);
    ++k;
  } else if (!negated) {
    Bad("expected: ad NET.FORMAT EVENT [count N], or no ad [NET.FORMAT] EVENT");
  }
  if (k >= w.size()) Bad("expected an ad event (shown, closed, reward, visible, ...) after " + Join(w, i));
  std::string event = w[k++];
  bool known = false;
  for (const char* e : kAdEvents) known = known || event == e;
  if (!known) Bad("unknown ad event \"" + event + "\" (request, loaded, load-failed, shown, display-failed, reward, closed, paid, created, visible, hidden)");
  int want = OptionalCount(w, k, negated);
  if (k != w.size()) Bad("unexpected \"" + Join(w, k) + "\" after " + Join(w, i, k));
  return CountCheck(negated, want, subject, [=, &runner]() -> int {
    return Sandboxes::Ledger().Count(network, format, event, runner.AdMarkIndex());
  });
}

// event NAME [count N] | no event NAME
Check CompileEvent(const Words& w, size_t i, ScenarioRunner& runner) {
  bool negated = w[i] == "no";
  size_t k = i + (negated ? 2 : 1);
  std::string subject = Join(w, i);
  if (k >= w.size()) Bad("expected: event NAME [count N], or no event NAME");
  std::string name = w[k].size() >= 2 && w[k].front() == '"' ? Unquote(w[k]) : w[k];
  ++k;
  int want = OptionalCount(w, k, negated);
  if (k != w.size()) Bad("expected: event NAME [count N], or no event NAME; got \"" + subject + "\"");
  return CountCheck(negated, want, subject, [=, &runner]() -> int {
    return Sandboxes::Analytics().Count(name, runner.EventMarkIndex());
  });
}

// ads NET.FORMAT key=value...
Action Ads(const Words& w, ScenarioRunner& runner) {
  if (w.size() < 3) Bad("expected: ads NET.FORMAT key=value... (fill, latency, error, outcome, length, revenue, network, refresh, order, duplicate)");
  auto [network, format] = ParseAdFormat(w[1]);
  Words settings(w.begin() + 2, w.end());
  AdKnobs scratch;  // checks every setting before the script runs
  for (const auto& setting : settings) {
    try {
      scratch.Apply(network, format, setting);
    } catch (const std::invalid_argument& e) {
      Bad(e.what());
    }
  }
  return [=, &runner] {
    runner.EnsureEngine();
    for (const auto& setting : settings) Sandboxes::Knobs().Apply(network, format, setting);
    return Outcome{};
  };
}

Check CompileCondition(const Words& w, size_t i, ScenarioRunner& runner) {
  if (i >= w.size()) Bad("expected a condition");
  std::string subject = Join(w, i);
  const std::string& head = w[i];
  if (head == "pref") return CompilePref(w, i + 1, subject);
  if (head == "active" || head == "inactive") {
    if (w.size() != i + 2) Bad("expected: " + head + " PATH");
    std::string path = w[i + 1];
    bool wantActive = head == "active";
    return [=]() -> Outcome {
      std::string why;
      GameObject* go = scenario::FindObject(path, why);
      if (!go) return Fail("expected " + subject + " got " + why);
      if (go->activeInHierarchy() == wantActive) return {};
      return Fail("expected " + subject + " got " + (wantActive ? "inactive" : "active"));
    };
  }
  if (head == "text" || head == "fill") {
    if (w.size() != i + 4) Bad("expected: " + head + " PATH OP VALUE");
    Op op = ParseOp(w[i + 2]);
    Value want = Literal(w[i + 3]);
    if (head == "text")
      return ComponentValue<Text>(subject, w[i + 1], op, want, [](Text* t) { return Value(t->text); });
    return ComponentValue<Image>(subject, w[i + 1], op, want, [](Image* im) { return Value(im->FillAmount()); });
  }
  if (head == "scene") {
    if (w.size() != i + 2) Bad("expected: scene INDEX|NAME");
    std::string want = w[i + 1];
    return [=]() -> Outcome {
      Scene s = SceneManager::GetActiveScene();
      if (std::to_string(s.buildIndex) == want || s.name == want) return {};
      return Fail("expected " + subject + " got scene " + std::to_string(s.buildIndex) + " \"" + s.name + "\"");
    };
  }
  if (head == "timescale") {
    if (w.size() != i + 3) Bad("expected: timescale OP NUMBER");
    Op op = ParseOp(w[i + 1]);
    Value want = Literal(w[i + 2]);
    return Comparison(subject, [](Value& got, std::string&) { return got = Value(Time::timeScale), true; }, op, want);
  }
  if (head == "ad" || (head == "no" && i + 1 < w.size() && w[i + 1] == "ad")) return CompileAd(w, i, runner);
  if (head == "event" || (head == "no" && i + 1 < w.size() && w[i + 1] == "event")) return CompileEvent(w, i, runner);
  if (head == "log") {
    if (w.size() != i + 2) Bad("expected: log \"text\"");
    return CompileLog(Unquote(w[i + 1]), true, subject, runner);
  }
  if (head == "no" && w.size() == i + 3 && w[i + 1] == "log") return CompileLog(Unquote(w[i + 2]), false, subject, runner);
  if (w.size() != i + 3) Bad("expected a condition such as Type.field == VALUE, got \"" + subject + "\"");
  std::string target = head;
  Op op = ParseOp(w[i + 1]);
  Value want = Literal(w[i + 2]);
  return Comparison(subject, [=](Value& got, std::string& why) { return scenario::ReadValue(target, got, why); }, op, want);
}

Action Device_(const Words& w) {
  if (w.size() != 3) Bad("expected: device memory MB | device network none|carrier|wifi | device culture NAME");
  if (w[1] == "memory") {
    int mb = static_cast<int>(ParseNumber(w[2], "a memory size in MB"));
    return [mb] { return Device::systemMemorySize = mb, Outcome{}; };
  }
  if (w[1] == "network") {
    NetworkReachability r;
    if (w[2] == "none") r = NetworkReachability::NotReachable;
    else if (w[2] == "carrier") r = NetworkReachability::ReachableViaCarrierDataNetwork;
    else if (w[2] == "wifi") r = NetworkReachability::ReachableViaLocalAreaNetwork;
    else Bad("network is none, carrier or wifi, got " + w[2]);
    return [r] { return Device::internetReachability = r, Outcome{}; };
  }
  if (w[1] == "culture") {
    std::string name = w[2];
    try {
      CultureInfo::Get(name);
    } catch (const std::exception& e) {
      Bad(e.what());
    }
    return [name] { return Device::SetCulture(name), Outcome{}; };
  }
  Bad("device takes memory, network or culture, got " + w[1]);
}

Action Clock(const Words& w) {
  static const std::regex shift(R"(\+(\d+(?:\.\d+)?)([dhms]))");
  static const std::regex stamp(R"((\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2}))");
  std::smatch m;
  std::string rest = Join(w, 1);
  if (std::regex_match(rest, m, shift)) {
    double n = std::stod(m[1].str());
    char unit = m[2].str()[0];
    double seconds = n * (unit == 'd' ? 86400 : unit == 'h' ? 3600 : unit == 'm' ? 60 : 1);
    return [seconds] { return Device::AdvanceClock(TimeSpan::FromSeconds(seconds)), Outcome{}; };
  }
  if (std::regex_match(rest, m, stamp)) {
    int p[6];
    for (int k = 0; k < 6; ++k) p[k] = std::stoi(m[k + 1].str());
    DateTime t;
    try {
      t = DateTime(p[0], p[1], p[2], p[3], p[4], p[5], DateTimeKind::Local);
    } catch (const std::exception& e) {
      Bad(std::string("not a date: ") + e.what());
    }
    return [t] { return Device::SetClock(t), Outcome{}; };
  }
  Bad("expected: clock YYYY-MM-DD HH:MM:SS, or clock +N(d|h|m|s)");
}

Action Run(const Words& w, ScenarioRunner& runner) {
  if (w.size() == 2) {
    double s = ParseSeconds(w[1]);
    return [s, &runner] {
      runner.RunFrames(std::lround(s / runner.Options().frameSeconds));
      return Outcome{};
    };
  }
  if (w.size() == 3 && w[2] == "frames") {
    long n = static_cast<long>(ParseNumber(w[1], "a frame count"));
    return [n, &runner] { return runner.RunFrames(n), Outcome{}; };
  }
  if (w.size() >= 5 && w[1] == "until" && w[w.size() - 2] == "within") {
    double limit = ParseSeconds(w.back());
    Words cond(w.begin(), w.end() - 2);
    Check check = CompileCondition(cond, 2, runner);
    std::string subject = Join(cond, 2);
    return [=, &runner]() -> Outcome {
      runner.EnsureEngine();
      long frames = std::lround(limit / runner.Options().frameSeconds);
      Outcome last;
      for (long k = 0; k <= frames; ++k) {
        last = check();
        if (last.ok) return {};
        if (k < frames) runner.RunFrames(1);
      }
      return Fail(last.message + " (still false after " + w.back() + ")");
    };
  }
  Bad("expected: run 2.5s | run N frames | run until CONDITION within 30s");
}

Action Set(const Words& w, ScenarioRunner& runner) {
  if (w.size() == 5 && w[1] == "pref") {
    std::string type = w[2], key = w[3];
    Value v = Literal(w[4]);
    if (type == "int") {
      if (!v.As<int>()) Bad("expected a whole number, got " + w[4]);
      int x = *v.As<int>();
      return [=, &runner] { return runner.EnsureEngine(), PlayerPrefs::SetInt(key, x), Outcome{}; };
    }
    if (type == "float") {
      float x;
      if (!v.ToFloat(x)) Bad("expected a number, got " + w[4]);
      return [=, &runner] { return runner.EnsureEngine(), PlayerPrefs::SetFloat(key, x), Outcome{}; };
    }
    if (type == "string") {
      std::string x = Unquote(w[4]);
      return [=, &runner] { return runner.EnsureEngine(), PlayerPrefs::SetString(key, x), Outcome{}; };
    }
    Bad("pref type is int, float or string, got " + type);
  }
  if (w.size() == 3) {
    std::string target = w[1];
    Value v = Literal(w[2]);
    return [=]() -> Outcome {
      std::string why;
      if (!scenario::WriteField(target, v, why)) return Fail("to set " + target + " got " + why);
      return {};
    };
  }
  Bad("expected: set pref int|float|string KEY VALUE, or set Type.field VALUE");
}

Action App(const Words& w, ScenarioRunner& runner) {
  if (w.size() != 2) Bad("expected: app pause|resume|quit");
  std::string what = w[1];
  if (what != "pause" && what != "resume" && what != "quit") Bad("app takes pause, resume or quit, got " + what);
  return [what, &runner] {
    Engine& e = runner.EnsureEngine();
    if (what == "pause") e.SetAppPaused(true);
    else if (what == "resume") e.SetAppPaused(false);
    else e.QuitApp();
    return Outcome{};
  };
}

Action Tap(const Words& w) {
  if (w.size() != 2) Bad("expected: tap PATH");
  std::string path = w[1];
  return [path]() -> Outcome {
    std::string why;
    GameObject* go = scenario::FindObject(path, why);
    if (!go) return Fail("to tap " + path + " got " + why);
    Button* b = go->GetComponent<Button>();
    if (!b) return Fail("to tap " + path + " got an object without a Button");
    if (!b->IsInteractable() || !b->IsActiveAndEnabled()) return Fail("to tap " + path + " got a button that cannot be clicked");
    b->Click();
    return {};
  };
}
}  // namespace

Action CompileScenarioLine(ScenarioRunner& runner, const Words& w) {
  const std::string& c = w[0];
  auto arity = [&](size_t n, const char* usage) {
    if (w.size() != n) Bad(std::string("expected: ") + usage);
  };
  if (c == "fresh") return arity(1, "fresh"), Action([&runner] { return runner.Fresh(), Outcome{}; });
  if (c == "seed") {
    arity(2, "seed N");
    auto s = static_cast<uint32_t>(ParseNumber(w[1], "a seed"));
    return [s, &runner] { return runner.SetSeed(s), Outcome{}; };
  }
  if (c == "device") return Device_(w);
  if (c == "clock") return Clock(w);
  if (c == "launch") return arity(1, "launch"), Action([&runner] { return runner.EnsureEngine().Launch(), Outcome{}; });
  if (c == "load") {
    arity(2, "load NAME|INDEX");
    std::string target = w[1];
    return [target, &runner] {
      runner.EnsureEngine();
      bool numeric = !target.empty() && std::all_of(target.begin(), target.end(), ::isdigit);
      if (numeric) SceneManager::LoadScene(std::stoi(target));
      else SceneManager::LoadScene(target);
      runner.RunFrames(1);
      return Outcome{};
    };
  }
  if (c == "run") return Run(w, runner);
  if (c == "call") {
    arity(2, "call Type.Operation(args) | call Path:Type.Operation(args)");
    std::string target = w[1];
    if (target.find('(') == std::string::npos || target.back() != ')') Bad("expected Type.Operation(args), got " + target);
    return [target]() -> Outcome {
      Value result;
      std::string why;
      if (!scenario::CallOperation(target, result, why)) return Fail("to call " + target + " got " + why);
      return {};
    };
  }
  if (c == "tap") return Tap(w);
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
    Check check = CompileCondition(w, 1, runner);
    return [check, &runner] {
      runner.EnsureEngine();
      return check();
    };
  }
  Bad("unknown command \"" + c + "\"");
}
