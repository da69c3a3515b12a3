// Conditions of `expect` and `run until`: prefs, objects, texts and images, the scene, the
// time scale, the log, consent and any readable value; the record checks are in
// scenario_record_checks.cpp.
#include <algorithm>
#include <cmath>
#include "apps/redline/scenario_parse_internal.h"
#include "apps/redline/scenario_query.h"
#include "platform/admob.h"
#include "platform/engine/debug.h"
#include "platform/engine/image.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/text.h"
#include "platform/engine/time.h"
#include "runtime/sandbox/sandboxes.h"

namespace scenario::parse {
// Matches the whole word, so `=` or `=<` is an error while parsing and not a condition that fails
// later.
Op ParseOp(const std::string& w) {
  static const std::pair<const char*, Op> ops[] = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},
                                                   {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
  for (auto& [text, op] : ops)
    if (w == text) return op;
  Bad("expected one of == != < <= > >=, got \"" + w + "\"");
}

// Numbers compare within 0.0001; texts and flags only by == and !=.
bool Compare(const Value& got, Op op, const Value& want) {
  // Tried first: when both sides turn into numbers, the number rules decide and nothing further
  // down is reached.
  float a, b;
  if (got.ToFloat(a) && want.ToFloat(b)) {
    // Closeness feeds all six operators, so 2.99995 against 3 is equal: `<` is false, `<=` and
    // `>=` are true.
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
  // The test is written as not-within so that a NaN difference also counts as far apart.
  auto near = [](std::initializer_list<float> d) {
    for (float x : d)
      if (!(std::fabs(x) <= 1e-4f)) return false;
    return true;
  };
  // The fallback for texts and for sides of different kinds: equal when both describe alike. The
  // lines below replace this answer when both sides are the same kind of vector or colour, where
  // each part gets the 0.0001 tolerance.
  bool eq = got.Describe() == want.Describe();
  if (auto *g = got.As<Vector3>(), *v = want.As<Vector3>(); g && v) eq = near({g->x - v->x, g->y - v->y, g->z - v->z});
  if (auto *g = got.As<Vector2>(), *v = want.As<Vector2>(); g && v) eq = near({g->x - v->x, g->y - v->y});
  if (auto *g = got.As<Color>(), *v = want.As<Color>(); g && v) eq = near({g->r - v->r, g->g - v->g, g->b - v->b, g->a - v->a});
  // A flag against a whole number counts as 1 or 0, so true matches 1 but not 2.
  if (auto* g = got.As<bool>(); g && want.As<int>()) eq = (*g ? 1 : 0) == *want.As<int>();
  // An ordering operator on anything that is not a number falls through to false, so such a
  // condition fails when it is tested and not while parsing.
  if (op == Op::Eq) return eq;
  if (op == Op::Ne) return !eq;
  return false;
}

namespace {
// Joins a reader with an operator and a wanted value into a check. `read` runs anew at each test,
// so `run until` sees the value change from frame to frame; it returns false and fills `why` when
// there is nothing to compare.
Check Comparison(std::string subject, std::function<bool(Value&, std::string&)> read, Op op, Value want) {
  return [=]() -> Outcome {
    Value got;
    std::string why;
    // A value that cannot be read fails the check whatever the operator, so `!=` does not pass
    // just because its target is missing.
    if (!read(got, why)) return Fail("expected " + subject + " got " + why);
    if (Compare(got, op, want)) return {};
    return Fail("expected " + subject + " got " + got.Describe());
  };
}

// Here i is the word after `pref`. Two words from there on ask whether the key exists; four give
// type, key, operator and value.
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
    // An absent key is a failed read, so the defaults passed to the getters below are not mistaken
    // for stored values: `pref int K == 0` fails with "absent" when K was not written.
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
    // The log is read again at each test, so lines written since the last one are seen.
    const auto& entries = ConsoleLog::Entries();
    bool seen = false;
    // Starts at the runner's mark, so earlier lines do not count. The mark is held to the log's
    // size, and a mark past the end searches nothing.
    for (size_t k = std::min(runner.MarkIndex(), entries.size()); k < entries.size() && !seen; ++k)
      seen = exactly ? entries[k].message == text : entries[k].message.find(text) != std::string::npos;
    if (seen == wantSeen) return {};
    return Fail("expected " + subject + " got " + (seen ? "it in the log" : "no such line"));
  };
}

// Finds the object and its component C afresh at each test and hands it to `read`. A missing
// object or component fails with its own reason, so `read` gets a valid pointer.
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
  // Here i is the word `consent` itself, so the four words are consent, the property, the operator
  // and the value.
  if (w.size() != i + 4) Bad(std::string("expected: ") + usage);
  std::string what = w[i + 1];
  Op op = ParseOp(w[i + 2]);
  std::string subject = Join(w, i);
  if (what == "status") {
    // The wanted status is checked while parsing, so a misspelt word cannot become a condition
    // that waits in vain. It is compared as text with ConsentStatusName's word for the current
    // status.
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
      // Worked out from the status alone: obtained and notrequired give true, unknown and required
      // give false.
      ConsentStatus s = Sandboxes::AdMob().Consent().GetConsentStatus();
      return got = Value(s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired), true;
    }, op, want);
  Bad(std::string("expected: ") + usage);
}
}  // namespace

// Chooses the check by the word at i, so a caller can keep words of its own in front, as `run
// until` does by passing 2. Reserved words are tried first, and a word none of them claims is read
// as a Type.field target. Word counts and operators are checked here; live values are read only
// when the returned check is called.
Check CompileCondition(const Words& w, size_t i, ScenarioRunner& runner) {
  if (i >= w.size()) Bad("expected a condition");
  std::string subject = Join(w, i);
  const std::string& head = w[i];
  if (head == "pref") return CompilePref(w, i + 1, subject);
  if (head == "active" || head == "inactive") {
    if (w.size() != i + 2) Bad("expected: " + head + " PATH");
    std::string path = PathOf(w[i + 1]);
    bool wantActive = head == "active";
    // Captures by value, because the check is called after this function and its locals are gone.
    return [=]() -> Outcome {
      std::string why;
      GameObject* go = scenario::FindObject(path, why);
      // A missing object fails `inactive` as well as `active`; being absent is not taken as being
      // inactive.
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
      // The word is compared as text with both the index and the name, so either one matching is
      // enough.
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
  // The size test comes before w[i + 1] because `no` may be the last word.
  auto negatedIs = [&](const char* kind) { return head == "no" && i + 1 < w.size() && w[i + 1] == kind; };
  if (head == "ad" || negatedIs("ad")) return CompileAd(w, i, runner);
  if (head == "event" || negatedIs("event")) return CompileEvent(w, i, runner);
  if (head == "solar" || negatedIs("solar")) return CompileSolar(w, i, runner);
  if (head == "raised" || negatedIs("raised")) return CompileRaised(w, i, runner);
  if (head == "android" || negatedIs("android")) return CompileAndroid(w, i, runner);
  if (head == "page" || negatedIs("page")) return CompilePage(w, i, runner);
  if (head == "consent") return CompileConsent(w, i);
  if (head == "review") return CompileReview(w, i, runner);
  if (head == "log" || negatedIs("log")) {
    // k is the first word after `log`. For `no log exactly "x"` with i = 0, k is 2, `exactly` adds
    // 1, so four words are required and the text is w[3].
    size_t k = i + (head == "no" ? 2 : 1);
    bool exactly = k < w.size() && w[k] == "exactly";
    if (w.size() != k + 1 + exactly) Bad("expected: log [exactly] \"text\", or no log [exactly] \"text\"");
    return CompileLog(Unquote(w[k + exactly]), exactly, head == "log", subject, runner);
  }
  // What is left must be exactly target, operator and value; an unknown condition word with
  // another count of words is also reported here.
  if (w.size() != i + 3) Bad("expected a condition such as Type.field == VALUE, got \"" + subject + "\"");
  std::string target = PathOf(head);
  Op op = ParseOp(w[i + 1]);
  Value want = Literal(w[i + 2]);
  // The target is resolved at each test, so the condition can start out unreadable and hold later,
  // once the object exists.
  return Comparison(subject, [=](Value& got, std::string& why) { return scenario::ReadValue(target, got, why); }, op, want);
}
}  // namespace scenario::parse
