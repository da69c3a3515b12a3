#include "apps/redline/scenario_parser.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <fmt/format.h>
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
#include "platform/admob.h"
#include "platform/engine/rigidbody.h"
#include "runtime/sandbox/admob_sandbox.h"
#include "runtime/sandbox/android_sandbox.h"
#include "runtime/sandbox/analytics_sandbox.h"
#include "runtime/sandbox/sandboxes.h"
#include "runtime/sandbox/solar_engine_sandbox.h"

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
    int depth = 0;  // blanks inside parentheses stay in the word: vec(0, 0, 13.8)
    while (i < line.size() && (quoted || depth > 0 || !std::isspace(static_cast<unsigned char>(line[i])))) {
      char ch = line[i++];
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

namespace {
[[noreturn]] void Bad(const std::string& what) { throw ScenarioSyntaxError(what); }

Outcome Fail(const std::string& message) { return {false, message}; }

double ParseNumber(const std::string& w, const std::string& what) {
  char* end = nullptr;
  double v = std::strtod(w.c_str(), &end);
  if (w.empty() || *end != '\0' || !std::isfinite(v)) Bad("expected " + what + ", got \"" + w + "\"");
  return v;
}

// Limits that keep every conversion of a scenario number defined: frame counts fit a long,
// seconds times 60 fit a frame count, clock moves fit the tick range of a TimeSpan.
constexpr double kMaxFrames = 1e9;
constexpr double kMaxSeconds = 1e7;       // about 115 days of frames
constexpr double kMaxClockSeconds = 3e11;  // about 9,500 years
constexpr double kMaxInt = 2147483647.0;

// A whole number from `lo` to `hi`, checked before it is converted.
long long ParseWhole(const std::string& w, const std::string& what, double lo, double hi) {
  double v = ParseNumber(w, what);
  if (v != std::floor(v) || v < lo || v > hi)
    Bad("expected " + what + ", a whole number from " + fmt::format("{:.0f} to {:.0f}", lo, hi) + ", got " + w);
  return static_cast<long long>(v);
}

// "2.5s", "30s".
double ParseSeconds(const std::string& w) {
  if (w.size() < 2 || w.back() != 's') Bad("expected a duration like 2.5s, got \"" + w + "\"");
  double v = ParseNumber(w.substr(0, w.size() - 1), "a duration");
  if (v < 0) Bad("a duration cannot be negative");
  if (v > kMaxSeconds) Bad(fmt::format("a duration is at most {:.0f}s, got {}", kMaxSeconds, w));
  return v;
}

// A path word: quotes only group a name with blanks ("HUD/Big Button"), they are not part of it.
std::string PathOf(const std::string& w) {
  std::string path;
  for (char ch : w)
    if (ch != '"') path += ch;
  return path;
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
  auto near = [](std::initializer_list<float> d) {
    for (float x : d)
      if (!(std::fabs(x) <= 1e-4f)) return false;
    return true;
  };
  bool eq = got.Describe() == want.Describe();
  if (auto *g = got.As<Vector3>(), *v = want.As<Vector3>(); g && v) eq = near({g->x - v->x, g->y - v->y, g->z - v->z});
  if (auto *g = got.As<Vector2>(), *v = want.As<Vector2>(); g && v) eq = near({g->x - v->x, g->y - v->y});
  if (auto *g = got.As<Color>(), *v = want.As<Color>(); g && v) eq = near({g->r - v->r, g->g - v->g, g->b - v->b, g->a - v->a});
  if (auto* g = got.As<bool>(); g && want.As<int>()) eq = (*g ? 1 : 0) == *want.As<int>();
  if (op == Op::Eq) return eq;
  if (op == Op::Ne) return !eq;
  return false;
}

Value Literal(const std::string& w) {
  bool ok;
  Value v = scenario::ParseLiteral(w, ok);
  if (ok) return v;
  if (w.rfind("vec(", 0) == 0 || w.rfind("rgba(", 0) == 0)
    Bad("expected vec(x, y), vec(x, y, z) or rgba(r, g, b, a) of finite numbers, got " + w);
  char* end = nullptr;
  std::strtod(w.c_str(), &end);
  if (!w.empty() && *end == '\0') Bad("a number must be finite and within float range (about 3.4e38), got " + w);
  Bad("expected a number, vec(...), rgba(...), true, false, null or \"text\", got " + w);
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

// A line containing the text, or with `exactly` a line equal to it.
Check CompileLog(const std::string& text, bool exactly, bool wantSeen, const std::string& subject, ScenarioRunner& runner) {
  return [=, &runner]() -> Outcome {
    const auto& entries = ConsoleLog::Entries();
    bool seen = false;
    for (size_t k = std::min(runner.MarkIndex(), entries.size()); k < entries.size() && !seen; ++k)
      seen = exactly ? entries[k].message == text : entries[k].message.find(text) != std::string::npos;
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
  int want = static_cast<int>(ParseWhole(w[k + 1], "a count", 0, kMaxInt));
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

// The "where NAME OP VALUE" filters of a record check, from w[k] on; k moves past them.
struct RecordFilter {
  std::string name;
  Op op;
  Value want;
};
using Record = std::map<std::string, Value>;

std::vector<RecordFilter> ParseFilters(const Words& w, size_t& k, const std::string& usage) {
  std::vector<RecordFilter> filters;
  while (k < w.size() && w[k] == "where") {
    if (k + 4 > w.size()) Bad("expected: where NAME OP VALUE, in " + usage);
    filters.push_back({w[k + 1], ParseOp(w[k + 2]), Literal(w[k + 3])});
    k += 4;
  }
  return filters;
}

bool Matches(const Record& record, const std::vector<RecordFilter>& filters) {
  for (const auto& f : filters) {
    auto it = record.find(f.name);
    if (it == record.end() || !Compare(it->second, f.op, f.want)) return false;
  }
  return true;
}

// KIND ... [where NAME OP VALUE]... [count N] | no KIND ...: the records since the last mark
// that `records` lists (with their fields by name) and that every filter accepts.
Check RecordCheck(const Words& w, size_t k, bool negated, const std::string& usage, const std::string& subject,
                  std::function<std::vector<Record>()> records) {
  std::vector<RecordFilter> filters = ParseFilters(w, k, usage);
  int want = OptionalCount(w, k, negated);
  if (k != w.size()) Bad("expected: " + usage + "; got \"" + Join(w, k) + "\" at the end");
  return CountCheck(negated, want, subject, [=]() -> int {
    int n = 0;
    for (const Record& r : records()) n += Matches(r, filters);
    return n;
  });
}

Value ParameterValue(const AnalyticsParameter& p) {
  if (auto* t = std::get_if<std::string>(&p.value)) return Value(*t);
  if (auto* d = std::get_if<double>(&p.value)) return Value(*d);
  int64_t i = std::get<int64_t>(p.value);
  if (i >= INT32_MIN && i <= INT32_MAX) return Value(static_cast<int>(i));
  return Value(static_cast<double>(i));
}

// event NAME [where PARAM OP VALUE]... [count N] | no event NAME [where ...]
Check CompileEvent(const Words& w, size_t i, ScenarioRunner& runner) {
  bool negated = w[i] == "no";
  size_t k = i + (negated ? 2 : 1);
  const std::string usage = "event NAME [where PARAM OP VALUE]... [count N], or no event NAME [where ...]";
  if (k >= w.size()) Bad("expected: " + usage);
  std::string name = w[k].size() >= 2 && w[k].front() == '"' ? Unquote(w[k]) : w[k];
  return RecordCheck(w, k + 1, negated, usage, Join(w, i), [name, &runner] {
    std::vector<Record> out;
    const auto& events = Sandboxes::Analytics().Events();
    for (size_t e = std::min(runner.EventMarkIndex(), events.size()); e < events.size(); ++e) {
      if (events[e].name != name) continue;
      Record r;
      for (const auto& p : events[e].parameters) r[p.name] = ParameterValue(p);
      out.push_back(std::move(r));
    }
    return out;
  });
}

// solar [where FIELD OP VALUE]... [count N] | no solar [where ...]: SolarEngine's ad-impression reports.
Check CompileSolar(const Words& w, size_t i, ScenarioRunner& runner) {
  bool negated = w[i] == "no";
  const std::string usage = "solar [where FIELD OP VALUE]... [count N], or no solar [where ...]";
  return RecordCheck(w, i + (negated ? 2 : 1), negated, usage, Join(w, i), [&runner] {
    std::vector<Record> out;
    const auto& reports = Sandboxes::Solar().Reports();
    for (size_t e = std::min(runner.SolarMarkIndex(), reports.size()); e < reports.size(); ++e) {
      const AdImpressionAttributes& a = reports[e];
      out.push_back({{"adNetworkPlatform", Value(a.adNetworkPlatform)}, {"mediationPlatform", Value(a.mediationPlatform)},
                     {"adNetworkAppID", Value(a.adNetworkAppID)},       {"adNetworkADID", Value(a.adNetworkADID)},
                     {"adType", Value(a.adType)},                       {"ecpm", Value(a.ecpm)},
                     {"currencyType", Value(a.currencyType)},           {"isRenderSuccess", Value(a.isRenderSuccess)}});
    }
    return out;
  });
}

// raised Type.Event [count N] | no raised Type.Event
Check CompileRaised(const Words& w, size_t i, ScenarioRunner& runner) {
  bool negated = w[i] == "no";
  size_t k = i + (negated ? 2 : 1);
  if (k >= w.size()) Bad("expected: raised Type.Event [count N], or no raised Type.Event");
  std::string name = w[k++];
  if (!StaticEventCounter::Known(name)) Bad("unknown static event \"" + name + "\" (" + StaticEventCounter::KnownNames() + ")");
  int want = OptionalCount(w, k, negated);
  if (k != w.size()) Bad("expected: raised Type.Event [count N], or no raised Type.Event");
  return CountCheck(negated, want, Join(w, i), [name, &runner] { return runner.RaisedSinceMark(name); });
}

// android started "ACTION" [count N] | no android started "ACTION"
Check CompileAndroid(const Words& w, size_t i, ScenarioRunner& runner) {
  bool negated = w[i] == "no";
  size_t k = i + (negated ? 2 : 1);
  if (k + 2 > w.size() || w[k] != "started") Bad("expected: android started \"ACTION\" [count N], or no android started \"ACTION\"");
  std::string action = Unquote(w[k + 1]);
  k += 2;
  int want = OptionalCount(w, k, negated);
  if (k != w.size()) Bad("expected: android started \"ACTION\" [count N]");
  return CountCheck(negated, want, Join(w, i), [action, &runner] {
    const auto& started = Sandboxes::Android().Started();
    return static_cast<int>(std::count(started.begin() + std::min(runner.AndroidMarkIndex(), started.size()), started.end(), action));
  });
}

const char* ConsentStatusName(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::NotRequired: return "notrequired";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::Obtained: return "obtained";
  }
  return "unknown";
}

// consent status OP WORD | consent forms-shown OP N | consent can-request-ads OP true|false
Check CompileConsent(const Words& w, size_t i) {
  const char* usage = "consent status == unknown|notrequired|required|obtained, consent forms-shown OP N, or consent can-request-ads == true|false";
  if (w.size() != i + 4) Bad(std::string("expected: ") + usage);
  std::string what = w[i + 1];
  Op op = ParseOp(w[i + 2]);
  std::string subject = Join(w, i);
  if (what == "status") {
    std::string want = w[i + 3];
    if (want != "unknown" && want != "notrequired" && want != "required" && want != "obtained")
      Bad("consent status is unknown, notrequired, required or obtained, got " + want);
    return Comparison(subject, [](Value& got, std::string&) {
      return got = Value(std::string(ConsentStatusName(Sandboxes::AdMob().Consent().GetConsentStatus()))), true;
    }, op, Value(want));
  }
  Value want = Literal(w[i + 3]);
  if (what == "forms-shown")
    return Comparison(subject, [](Value& got, std::string&) { return got = Value(Sandboxes::AdMob().ConsentFormsShown()), true; }, op, want);
  if (what == "can-request-ads")
    return Comparison(subject, [](Value& got, std::string&) {
      ConsentStatus s = Sandboxes::AdMob().Consent().GetConsentStatus();
      return got = Value(s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired), true;
    }, op, want);
  Bad(std::string("expected: ") + usage);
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
    std::string path = PathOf(w[i + 1]);
    bool wantActive = head == "active";
    return [=]() -> Outcome {
      std::string why;
      GameObject* go = scenario::FindObject(path, why);
      if (!go) return Fail("expected " + subject + " got " + why);
      if (go->activeInHierarchy() == wantActive) return {};
      return Fail("expected " + subject + " got " + (wantActive ? "inactive" : "active"));
    };
  }
  if (head == "text" || head == "fill" || head == "alpha") {
    if (w.size() != i + 4) Bad("expected: " + head + " PATH OP VALUE");
    Op op = ParseOp(w[i + 2]);
    Value want = Literal(w[i + 3]);
    std::string path = PathOf(w[i + 1]);
    if (head == "text") return ComponentValue<Text>(subject, path, op, want, [](Text* t) { return Value(t->text); });
    if (head == "alpha") return ComponentValue<Image>(subject, path, op, want, [](Image* im) { return Value(im->color.a); });
    return ComponentValue<Image>(subject, path, op, want, [](Image* im) { return Value(im->FillAmount()); });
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
  auto negatedIs = [&](const char* kind) { return head == "no" && i + 1 < w.size() && w[i + 1] == kind; };
  if (head == "solar" || negatedIs("solar")) return CompileSolar(w, i, runner);
  if (head == "raised" || negatedIs("raised")) return CompileRaised(w, i, runner);
  if (head == "android" || negatedIs("android")) return CompileAndroid(w, i, runner);
  if (head == "consent") return CompileConsent(w, i);
  if (head == "log" || negatedIs("log")) {
    size_t k = i + (head == "no" ? 2 : 1);
    bool exactly = k < w.size() && w[k] == "exactly";
    if (w.size() != k + 1 + exactly) Bad("expected: log [exactly] \"text\", or no log [exactly] \"text\"");
    return CompileLog(Unquote(w[k + exactly]), exactly, head == "log", subject, runner);
  }
  if (w.size() != i + 3) Bad("expected a condition such as Type.field == VALUE, got \"" + subject + "\"");
  std::string target = PathOf(head);
  Op op = ParseOp(w[i + 1]);
  Value want = Literal(w[i + 2]);
  return Comparison(subject, [=](Value& got, std::string& why) { return scenario::ReadValue(target, got, why); }, op, want);
}

Action Device_(const Words& w) {
  if (w.size() != 3) Bad("expected: device memory MB | device network none|carrier|wifi | device culture NAME");
  if (w[1] == "memory") {
    int mb = static_cast<int>(ParseWhole(w[2], "a memory size in MB", 0, kMaxInt));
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
    double n = ParseNumber(m[1].str(), "a clock move");
    char unit = m[2].str()[0];
    double seconds = n * (unit == 'd' ? 86400 : unit == 'h' ? 3600 : unit == 'm' ? 60 : 1);
    if (seconds > kMaxClockSeconds) Bad(fmt::format("a clock move is at most {:.0f} s, got {}", kMaxClockSeconds, rest));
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
    long n = static_cast<long>(ParseWhole(w[1], "a frame count", 0, kMaxFrames));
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
    std::string target = PathOf(w[1]);
    Value v = Literal(w[2]);
    return [=, &runner]() -> Outcome {
      runner.RequireEngine("set " + target);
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

Action Tap(const Words& w, ScenarioRunner& runner) {
  if (w.size() != 2) Bad("expected: tap PATH");
  std::string path = PathOf(w[1]);
  return [path, &runner]() -> Outcome {
    runner.RequireEngine("tap " + path);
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

// press PATH | release PATH: the object's press control (a pedal, the nitro or the horn).
Action PressOrRelease(const Words& w, ScenarioRunner& runner) {
  const std::string& verb = w[0];
  if (w.size() != 2) Bad("expected: " + verb + " PATH");
  std::string path = PathOf(w[1]);
  bool press = verb == "press";
  return [=, &runner]() -> Outcome {
    runner.RequireEngine(verb + " " + path);
    std::string why;
    GameObject* go = scenario::FindObject(path, why);
    if (!go) return Fail("to " + verb + " " + path + " got " + why);
    // Pedal buttons answer OnPress/OnRelease; other press controls (the horn) Press/Release.
    for (const char* op : {press ? "OnPress" : "OnRelease", press ? "Press" : "Release"})
      for (const auto& c : go->Components())
        if (const OperationInfo* info = c->Type() ? c->Type()->FindOperation(op) : nullptr) {
          if (!c->IsActiveAndEnabled()) return Fail("to " + verb + " " + path + " got a control that is not active");
          info->invoke(c.get(), {});
          return {};
        }
    return Fail("to " + verb + " " + path + " got an object without a press control");
  };
}

// place PATH X Y Z [YAW]: puts an object (and its body, at rest) at a world position.
Action Place(const Words& w, ScenarioRunner& runner) {
  if (w.size() != 5 && w.size() != 6) Bad("expected: place PATH X Y Z [YAW]");
  std::string path = PathOf(w[1]);
  float p[4] = {0, 0, 0, 0};
  for (size_t k = 2; k < w.size(); ++k) {
    double v = ParseNumber(w[k], k == 5 ? "a yaw in degrees" : "a coordinate in metres");
    if (std::fabs(v) > 1e7) Bad("a coordinate or yaw is at most 1e7 in size, got " + w[k]);
    p[k - 2] = static_cast<float>(v);
  }
  Vector3 at{p[0], p[1], p[2]};
  bool turn = w.size() == 6;
  float yaw = p[3];
  return [=, &runner]() -> Outcome {
    runner.RequireEngine("place " + path);
    std::string why;
    GameObject* go = scenario::FindObject(path, why);
    if (!go) return Fail("to place " + path + " got " + why);
    go->transform->SetPosition(at);
    if (turn) go->transform->SetRotation(Quaternion::Euler(Vector3{0, yaw, 0}));
    if (Rigidbody* rb = go->GetComponent<Rigidbody>()) {
      rb->MovePosition(at);
      if (turn) rb->MoveRotation(Quaternion::Euler(Vector3{0, yaw, 0}));
      rb->velocity = rb->angularVelocity = Vector3{0, 0, 0};
    }
    return {};
  };
}

// activate PATH | deactivate PATH
Action SetActive(const Words& w, ScenarioRunner& runner) {
  const std::string& verb = w[0];
  if (w.size() != 2) Bad("expected: " + verb + " PATH");
  std::string path = PathOf(w[1]);
  bool on = verb == "activate";
  return [=, &runner]() -> Outcome {
    runner.RequireEngine(verb + " " + path);
    std::string why;
    GameObject* go = scenario::FindObject(path, why);
    if (!go) return Fail("to " + verb + " " + path + " got " + why);
    go->SetActive(on);
    return {};
  };
}

// android fail on|off
Action Android(const Words& w, ScenarioRunner& runner) {
  if (w.size() != 3 || w[1] != "fail" || (w[2] != "on" && w[2] != "off")) Bad("expected: android fail on|off");
  bool fail = w[2] == "on";
  return [fail, &runner] {
    runner.EnsureEngine();
    Sandboxes::Android().fail = fail;
    return Outcome{};
  };
}

bool YesNo(const std::string& key, const std::string& v) {
  if (v == "yes") return true;
  if (v == "no") return false;
  Bad(key + " takes yes or no, got " + v);
}

// consent status=... form=yes|no update-error=N form-error=N max-consent=yes|no
Action Consent(const Words& w, ScenarioRunner& runner) {
  const char* usage = "consent key=value... (status=unknown|notrequired|required|obtained, form=yes|no, update-error=N, form-error=N, max-consent=yes|no)";
  if (w.size() < 2) Bad(std::string("expected: ") + usage);
  std::vector<std::function<void(AdKnobs&)>> changes;
  for (size_t k = 1; k < w.size(); ++k) {
    size_t eq = w[k].find('=');
    if (eq == std::string::npos) Bad(std::string("expected key=value, got ") + w[k] + " in " + usage);
    std::string key = w[k].substr(0, eq), v = w[k].substr(eq + 1);
    if (key == "status") {
      if (v != "unknown" && v != "notrequired" && v != "required" && v != "obtained")
        Bad("status is unknown, notrequired, required or obtained, got " + v);
      changes.push_back([v](AdKnobs& a) { a.consent.status = v; });
    } else if (key == "form") {
      bool on = YesNo(key, v);
      changes.push_back([on](AdKnobs& a) { a.consent.formAvailable = on; });
    } else if (key == "update-error" || key == "form-error") {
      int code = static_cast<int>(ParseWhole(v, key, 0, kMaxInt));
      if (key == "update-error") changes.push_back([code](AdKnobs& a) { a.consent.updateError = code; });
      else changes.push_back([code](AdKnobs& a) { a.consent.formError = code; });
    } else if (key == "max-consent") {
      bool on = YesNo(key, v);
      changes.push_back([on](AdKnobs& a) { a.maxUserConsent = on; });
    } else {
      Bad("unknown consent setting \"" + key + "\" in " + usage);
    }
  }
  return [changes, &runner] {
    runner.EnsureEngine();
    for (const auto& change : changes) change(Sandboxes::Knobs());
    return Outcome{};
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
    auto s = static_cast<uint32_t>(ParseWhole(w[1], "a seed", 0, 4294967295.0));
    return [s, &runner] { return runner.SetSeed(s), Outcome{}; };
  }
  if (c == "device") return Device_(w);
  if (c == "clock") return Clock(w);
  if (c == "launch") return arity(1, "launch"), Action([&runner] { return runner.EnsureEngine().Launch(), Outcome{}; });
  if (c == "load") {
    arity(2, "load NAME|INDEX");
    std::string target = w[1];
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
    std::string target = PathOf(w[1]);
    if (target.find('(') == std::string::npos || target.back() != ')') Bad("expected Type.Operation(args), got " + target);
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
  if (c == "consent") return Consent(w, runner);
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
    Check check = CompileCondition(w, 1, runner);
    return [check, &runner] {
      runner.EnsureEngine();
      return check();
    };
  }
  Bad("unknown command \"" + c + "\"");
}
