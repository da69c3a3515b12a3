#pragma once
// Runs scenario scripts against the real game in the headless engine. A script is checked
// whole before it runs, so a line that does not parse fails before anything happens.
// Outcome: 0 when every expectation held, 1 at the first failed expectation
// ("file:line: expected ... got ..."), 2 for a line that does not parse or an asset error.

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "apps/redline/autopilot.h"
#include "apps/redline/static_event_counter.h"
#include "runtime/core/engine.h"

struct ScenarioOptions {
  std::string assetsDir;
  std::string dataDir;
  double frameSeconds = 1.0 / 60.0;
  std::function<void()> afterFrame = nullptr;  // called after every frame the script runs (the window draws it)
};

class ScenarioRunner {
 public:
  ScenarioRunner(ScenarioOptions options, std::ostream& out, std::ostream& err);
  ~ScenarioRunner();
  int RunFile(const std::string& path);
  int RunText(const std::string& name, const std::string& text);

  // One checked line: run it, or report why it failed.
  struct Outcome {
    bool ok = true;
    std::string message;  // "expected ... got ..." when !ok
  };
  using Action = std::function<Outcome()>;

  Engine& EnsureEngine();
  Engine* CurrentEngine() { return engine_.get(); }
  // The running engine for a command that acts on the app's objects; throws when none runs
  // (before the first launch or load, or after fresh), naming the command.
  Engine& RequireEngine(const std::string& command);
  // A new install on a new device: no engine, the game's files gone, every static of the
  // game and the runtime at its initial value.
  void Fresh();
  // Quits the app and starts it again at scene 0 on the same data directory and device.
  void Relaunch();
  void SetSeed(uint32_t seed);
  void Mark();
  size_t MarkIndex() const { return markIndex_; }
  // Where ad and analytics checks start: the ledger and event counts at the last mark.
  size_t AdMarkIndex() const { return adMarkIndex_; }
  size_t EventMarkIndex() const { return eventMarkIndex_; }
  size_t SolarMarkIndex() const { return solarMarkIndex_; }
  size_t AndroidMarkIndex() const { return androidMarkIndex_; }
  size_t WebMarkIndex() const { return webMarkIndex_; }
  // Raises of a named static event since the last mark.
  int RaisedSinceMark(const std::string& event) const;
  void RunFrames(long frames);
  // While on, the autopilot drives every highway run before each frame.
  void SetAutopilot(bool on);
  const ScenarioOptions& Options() const { return options_; }

 private:
  ScenarioOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  uint32_t seed_ = 1;
  void EndRun();
  void StartEngine();
  void ResetStatics();  // no engine; game, runtime and device statics at their initial values
  void ClearMarks();
  std::unique_ptr<Engine> engine_;
  StaticEventCounter raised_;
  std::map<std::string, int> raisedAtMark_;
  std::unique_ptr<Autopilot> autopilot_;
  size_t markIndex_ = 0;
  size_t adMarkIndex_ = 0;
  size_t eventMarkIndex_ = 0;
  size_t solarMarkIndex_ = 0;
  size_t androidMarkIndex_ = 0;
  size_t webMarkIndex_ = 0;
};
