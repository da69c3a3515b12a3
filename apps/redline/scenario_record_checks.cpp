// Checks on the records kept since the last mark: the ad ledger, analytics events,
// SolarEngine impression reports, raised static events and started Android activities. Each
// counts the matching records: none after "no", exactly N with "count N", else at least one.
#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <variant>
#include "apps/redline/scenario_parse_internal.h"
#include "runtime/sandbox/sandboxes.h"

namespace scenario::parse {
namespace {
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
}  // namespace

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

namespace {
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

Value ParameterValue(const KeptAnalyticsParameter& p) {
  if (auto* t = std::get_if<KeptAnalyticsParameter::Text>(&p.value)) return Value(std::string(*t));
  if (auto* d = std::get_if<double>(&p.value)) return Value(*d);
  int64_t i = std::get<int64_t>(p.value);
  if (i >= INT32_MIN && i <= INT32_MAX) return Value(static_cast<int>(i));
  return Value(static_cast<double>(i));
}
}  // namespace

// event NAME [where PARAM OP VALUE]... [count N] | no event NAME [where ...]
Check CompileEvent(const Words& w, size_t i, ScenarioRunner& runner) {
  bool negated = w[i] == "no";
  size_t k = i + (negated ? 2 : 1);
  const std::string usage = "event NAME [where PARAM OP VALUE]... [count N], or no event NAME [where ...]";
  if (k >= w.size()) Bad("expected: " + usage);
  std::string name = w[k].size() >= 2 && w[k].front() == '"' ? Unquote(w[k]) : w[k];
  return RecordCheck(w, k + 1, negated, usage, Join(w, i), [name, &runner] {
    std::vector<Record> out;
    // Marks are sequence numbers; the kept window is what records can be listed from.
    const auto events = Sandboxes::Analytics().Events();
    const size_t first = Sandboxes::Analytics().Total() - events.size();
    for (size_t e = std::max(runner.EventMarkIndex(), first) - first; e < events.size(); ++e) {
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
    const auto reports = Sandboxes::Solar().Reports();
    const size_t first = Sandboxes::Solar().Total() - reports.size();
    for (size_t e = std::max(runner.SolarMarkIndex(), first) - first; e < reports.size(); ++e) {
      const SolarImpressionReport& a = reports[e];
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
    return static_cast<int>(std::count(started.begin() + static_cast<std::ptrdiff_t>(std::min(runner.AndroidMarkIndex(), started.size())), started.end(), action));
  });
}

// page opened "ADDRESS" [count N] | no page opened "ADDRESS": store and web pages opened
Check CompilePage(const Words& w, size_t i, ScenarioRunner& runner) {
  bool negated = w[i] == "no";
  size_t k = i + (negated ? 2 : 1);
  if (k + 2 > w.size() || w[k] != "opened") Bad("expected: page opened \"ADDRESS\" [count N], or no page opened \"ADDRESS\"");
  std::string address = Unquote(w[k + 1]);
  k += 2;
  int want = OptionalCount(w, k, negated);
  if (k != w.size()) Bad("expected: page opened \"ADDRESS\" [count N]");
  return CountCheck(negated, want, Join(w, i),
                    [address, &runner] { return Sandboxes::Web().CountSince(runner.WebMarkIndex(), address); });
}
}  // namespace scenario::parse
