// The scenario commands that act on the device, the clock, prefs, the app's objects and the
// sandboxes; scenario_parser.cpp hands each line to one of these by its first word.
#include <cmath>
#include <fmt/format.h>
#include <regex>
#include "apps/redline/scenario_parse_internal.h"
#include "apps/redline/scenario_query.h"
#include "platform/engine/button.h"
#include "platform/engine/device.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/rigidbody.h"
#include "runtime/sandbox/sandboxes.h"

namespace scenario::parse {
// ads NET.FORMAT key=value...
Action Ads(const Words& w, ScenarioRunner& runner) {
  // At least one setting must follow the target, which also keeps w.begin() + 2 below within the
  // words.
  if (w.size() < 3) Bad("expected: ads NET.FORMAT key=value... (fill, latency, error, outcome, length, revenue, network, refresh, order, duplicate)");
  auto [network, format] = ParseAdFormat(w[1]);
  Words settings(w.begin() + 2, w.end());
  AdKnobs scratch;  // checks every setting before the script runs
  // The settings go into scratch in the script's order, and a rejected one becomes a parse error
  // here, before the action exists.
  for (const auto& setting : settings) {
    try {
      scratch.Apply(network, format, setting);
    } catch (const std::invalid_argument& e) {
      Bad(e.what());
    }
  }
  // The settings are copied into the action but the runner is held by reference, so it must
  // outlive the action; the same holds for the other commands that capture &runner.
  return [=, &runner] {
    runner.EnsureEngine();
    // The shared knobs change only now, so an `ads` line affects what runs after it and not what
    // ran before.
    for (const auto& setting : settings) Sandboxes::Knobs().Apply(network, format, setting);
    return Outcome{};
  };
}

// Each form checks its argument while parsing and returns an action that sets one device value.
// None of them asks for the engine, so a script can set the device up first.
Action Device_(const Words& w) {
  if (w.size() != 3) Bad("expected: device memory MB | device network none|carrier|wifi | device culture NAME");
  if (w[1] == "memory") {
    int mb = static_cast<int>(ParseWhole(w[2], "a memory size in MB", 0, kMaxInt));
    // The comma does the assignment first and then yields the empty Outcome that stands for
    // success.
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
    // Looked up only for the exception that a bad name raises; the result is dropped and the
    // action keeps the name.
    try {
      CultureInfo::Get(name);
    } catch (const std::exception& e) {
      Bad(e.what());
    }
    return [name] { return Device::SetCulture(name), Outcome{}; };
  }
  Bad("device takes memory, network or culture, got " + w[1]);
}

// Takes either a move or a full stamp. A move needs the plus sign, so it cannot turn the clock
// back, while a stamp may name an earlier time.
Action Clock(const Words& w) {
  static const std::regex shift(R"(\+(\d+(?:\.\d+)?)([dhms]))");
  static const std::regex stamp(R"((\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2}))");
  std::smatch m;
  // A stamp arrives as two words, date and time, so they are joined again before matching. The
  // string must stay alive while m is read, because the matches point into it.
  std::string rest = Join(w, 1);
  if (std::regex_match(rest, m, shift)) {
    double n = ParseNumber(m[1].str(), "a clock move");
    char unit = m[2].str()[0];
    // `clock +1.5h` gives n = 1.5 and unit h, so 1.5 * 3600 = 5400 s; s takes the last case, a
    // factor of 1.
    double seconds = n * (unit == 'd' ? 86400 : unit == 'h' ? 3600 : unit == 'm' ? 60 : 1);
    // Tested after the conversion, so one limit in seconds serves all four units.
    if (seconds > kMaxClockSeconds) Bad(fmt::format("a clock move is at most {:.0f} s, got {}", kMaxClockSeconds, rest));
    return [seconds] { return Device::AdvanceClock(TimeSpan::FromSeconds(seconds)), Outcome{}; };
  }
  if (std::regex_match(rest, m, stamp)) {
    int p[6];
    // The pattern fixes the digit counts, so stoi sees at most four digits and can neither fail
    // nor overflow.
    for (int k = 0; k < 6; ++k) p[k] = std::stoi(m[static_cast<size_t>(k + 1)].str());
    DateTime t;
    // The pattern only counts digits, so month 13 passes it; the constructor is left to turn that
    // down, and its exception becomes a parse error.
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
      // Seconds become the nearest whole number of frames: 2.5 s at 0.02 s a frame is 125 frames,
      // and less than half a frame is none.
      runner.RunFrames(std::lround(s / runner.Options().frameSeconds));
      return Outcome{};
    };
  }
  if (w.size() == 3 && w[2] == "frames") {
    long n = static_cast<long>(ParseWhole(w[1], "a frame count", 0, kMaxFrames));
    return [n, &runner] { return runner.RunFrames(n), Outcome{}; };
  }
  // The shortest form has five words, `run until X within 30s`, so there is at least one word of
  // condition.
  if (w.size() >= 5 && w[1] == "until" && w[w.size() - 2] == "within") {
    double limit = ParseSeconds(w.back());
    // Drops `within LIMIT` but keeps `run until`, which is why the condition is compiled from
    // index 2.
    Words cond(w.begin(), w.end() - 2);
    // Compiled once while parsing, so a malformed condition is reported early; the resulting check
    // is then called many times.
    Check check = CompileCondition(cond, 2, runner);
    std::string subject = Join(cond, 2);
    return [=, &runner]() -> Outcome {
      runner.EnsureEngine();
      long frames = std::lround(limit / runner.Options().frameSeconds);
      Outcome last;
      // The condition is tested before the first frame and after each one: 30 s at 0.02 s is 1500
      // frames and up to 1501 tests. A limit of 0 tests once and runs no frame.
      for (long k = 0; k <= frames; ++k) {
        last = check();
        if (last.ok) return {};
        if (k < frames) runner.RunFrames(1);
      }
      // Uses the last test's message, so the report shows the state at the end of the limit and
      // not at its start.
      return Fail(last.message + " (still false after " + w.back() + ")");
    };
  }
  Bad("expected: run 2.5s | run N frames | run until CONDITION within 30s");
}

// The word count tells the two forms apart: five words write a pref, three write a field. A pref's
// type and value are checked while parsing; a field is resolved only when the action runs.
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
      // Taken from the word itself and not from the value Literal made of it, so text that looks
      // like a number is still stored as text.
      std::string x = Unquote(w[4]);
      return [=, &runner] { return runner.EnsureEngine(), PlayerPrefs::SetString(key, x), Outcome{}; };
    }
    Bad("pref type is int, float or string, got " + type);
  }
  if (w.size() == 3) {
    std::string target = PathOf(w[1]);
    Value v = Literal(w[2]);
    return [=, &runner]() -> Outcome {
      // The pref forms call EnsureEngine, but a field can only be written in an app that is
      // already running.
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
    // `what` was checked while parsing, so the final else below can only mean quit.
    Engine& e = runner.EnsureEngine();
    if (what == "pause") e.SetAppPaused(true);
    else if (what == "resume") e.SetAppPaused(false);
    else e.QuitApp();
    return Outcome{};
  };
}

namespace {
// What a command does to the object at `path` when it runs: `command` ("tap HUD/Play") needs
// a running app, and fails with "to COMMAND got ..." when the object is missing or when `act`
// says why it could not act (it returns "" when it did).
Action ObjectAction(const std::string& command, const std::string& path, ScenarioRunner& runner,
                    std::function<std::string(GameObject*)> act) {
  return [=, &runner]() -> Outcome {
    runner.RequireEngine(command);
    std::string why;
    // Looked up when the command runs, so the path may name an object that did not exist when the
    // script was parsed.
    GameObject* go = scenario::FindObject(path, why);
    if (!go) return Fail("to " + command + " got " + why);
    // The same string now takes the answer of `act`, where empty means it worked.
    why = act(go);
    if (!why.empty()) return Fail("to " + command + " got " + why);
    return {};
  };
}
}  // namespace

Action Tap(const Words& w, ScenarioRunner& runner) {
  if (w.size() != 2) Bad("expected: tap PATH");
  std::string path = PathOf(w[1]);
  return ObjectAction("tap " + path, path, runner, [](GameObject* go) -> std::string {
    Button* b = go->GetComponent<Button>();
    if (!b) return "an object without a Button";
    // Both the interactable flag and the active state count, so a tap on a hidden or disabled
    // button fails the line and does not pass without effect.
    if (!b->IsInteractable() || !b->IsActiveAndEnabled()) return "a button that cannot be clicked";
    b->Click();
    return "";
  });
}

// press PATH | release PATH: the object's press control (a pedal, the nitro or the horn).
Action PressOrRelease(const Words& w, ScenarioRunner& runner) {
  const std::string& verb = w[0];
  if (w.size() != 2) Bad("expected: " + verb + " PATH");
  std::string path = PathOf(w[1]);
  bool press = verb == "press";
  return ObjectAction(verb + " " + path, path, runner, [press](GameObject* go) -> std::string {
    // Pedal buttons answer OnPress/OnRelease; other press controls (the horn) Press/Release.
    for (const char* op : {press ? "OnPress" : "OnRelease", press ? "Press" : "Release"})
      for (const auto& c : go->Components())
        if (const OperationInfo* info = c->Type() ? c->Type()->FindOperation(op) : nullptr) {
          // The first component that has the operation decides: if it is inactive the command
          // fails, and later components are not tried.
          if (!c->IsActiveAndEnabled()) return "a control that is not active";
          info->invoke(c.get(), {});
          return "";
        }
    return "an object without a press control";
  });
}

// place PATH X Y Z [YAW]: puts an object (and its body, at rest) at a world position.
Action Place(const Words& w, ScenarioRunner& runner) {
  if (w.size() != 5 && w.size() != 6) Bad("expected: place PATH X Y Z [YAW]");
  std::string path = PathOf(w[1]);
  float p[4] = {0, 0, 0, 0};
  for (size_t k = 2; k < w.size(); ++k) {
    double v = ParseNumber(w[k], k == 5 ? "a yaw in degrees" : "a coordinate in metres");
    // Tested on the double before it is narrowed to float; the bound serves the yaw as well as the
    // coordinates.
    if (std::fabs(v) > 1e7) Bad("a coordinate or yaw is at most 1e7 in size, got " + w[k]);
    p[k - 2] = static_cast<float>(v);
  }
  Vector3 at{p[0], p[1], p[2]};
  // Kept apart from the yaw's value, because no yaw and a yaw of 0 differ: `place P 1 2 3` leaves
  // the rotation alone, `place P 1 2 3 0` turns the object to face yaw 0 with no pitch or roll.
  bool turn = w.size() == 6;
  float yaw = p[3];
  return ObjectAction("place " + path, path, runner, [=](GameObject* go) -> std::string {
    go->transform->SetPosition(at);
    if (turn) go->transform->SetRotation(Quaternion::Euler(Vector3{0, yaw, 0}));
    // The body gets the same pose as the transform, and both its velocities are cleared; otherwise
    // it would carry its old motion on from the new place.
    if (Rigidbody* rb = go->GetComponent<Rigidbody>()) {
      rb->MovePosition(at);
      if (turn) rb->MoveRotation(Quaternion::Euler(Vector3{0, yaw, 0}));
      rb->velocity = rb->angularVelocity = Vector3{0, 0, 0};
    }
    return "";
  });
}

// activate PATH | deactivate PATH
Action SetActive(const Words& w, ScenarioRunner& runner) {
  const std::string& verb = w[0];
  if (w.size() != 2) Bad("expected: " + verb + " PATH");
  std::string path = PathOf(w[1]);
  bool on = verb == "activate";
  return ObjectAction(verb + " " + path, path, runner, [on](GameObject* go) -> std::string {
    go->SetActive(on);
    return "";
  });
}

// android fail on|off
Action Android(const Words& w, ScenarioRunner& runner) {
  if (w.size() != 3 || w[1] != "fail" || (w[2] != "on" && w[2] != "off")) Bad("expected: android fail on|off");
  bool fail = w[2] == "on";
  // The switch is thrown when the line runs and stays until another `android fail` line changes
  // it, so a script can bracket a stretch of steps with on and off.
  return [fail, &runner] {
    runner.EnsureEngine();
    Sandboxes::Android().fail = fail;
    return Outcome{};
  };
}

namespace {
// Only these two lower-case words pass; `true`, `1` or an empty value is reported under the key's
// name.
bool YesNo(const std::string& key, const std::string& v) {
  if (v == "yes") return true;
  if (v == "no") return false;
  Bad(key + " takes yes or no, got " + v);
}
}  // namespace

// consent status=... form=yes|no update-error=N form-error=N max-consent=yes|no
Action Consent(const Words& w, ScenarioRunner& runner) {
  const char* usage = "consent key=value... (status=unknown|notrequired|required|obtained, form=yes|no, update-error=N, form-error=N, max-consent=yes|no)";
  if (w.size() < 2) Bad(std::string("expected: ") + usage);
  // One change per word, gathered while parsing and applied in the same order later. A bad word
  // therefore stops the line before any knob is touched, and of two words with the same key the
  // last one wins.
  std::vector<std::function<void(AdKnobs&)>> changes;
  for (size_t k = 1; k < w.size(); ++k) {
    // Splits at the first equals sign, so `form=yes=no` gives the value `yes=no`, which YesNo then
    // turns down.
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
  // Settings the line does not name keep the value they had.
  return [changes, &runner] {
    runner.EnsureEngine();
    for (const auto& change : changes) change(Sandboxes::Knobs());
    return Outcome{};
  };
}
}  // namespace scenario::parse
