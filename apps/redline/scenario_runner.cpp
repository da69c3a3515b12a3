/*
 * Compiles a scenario script into actions and runs them in order against an engine it owns.
 * RunText starts from reset statics, compiles the whole script before the first action runs, and
 * stops at the first failure. The engine is created only when needed, by EnsureEngine or Relaunch,
 * and EndRun drops it together with the marks. Mark stores how long each record log is at that
 * moment, so that later checks count only what was added after it.
 */
#include "apps/redline/scenario_runner.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include "apps/redline/game_statics.h"
#include "apps/redline/game_types.h"
#include "apps/redline/scenario_parser.h"
#include "driving/kt_game_play_handler.h"
#include "platform/engine/debug.h"
#include "platform/engine/device.h"
#include "platform/engine/random.h"
#include "runtime/sandbox/sandboxes.h"
#include "runtime/ui/reset_runtime_state.h"

namespace fs = std::filesystem;

ScenarioRunner::ScenarioRunner(ScenarioOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {
  RegisterAllTypes();
}

// Members go in reverse order of declaration, so raised_ unsubscribes before engine_ is destroyed.
ScenarioRunner::~ScenarioRunner() = default;

// The app's run ends: no engine, the game's statics at their initial values, no marks.
void ScenarioRunner::EndRun() {
  // Unsubscribed first, so that nothing raised during the teardown is counted.
  raised_.Detach();
  engine_.reset();
  ResetGameStatics();
  ClearMarks();
}

// A new engine is a new run of the app (the engine resets the runtime's own statics), and
// the static-event counts start from zero.
void ScenarioRunner::StartEngine() {
  EndRun();
  engine_ = std::make_unique<Engine>(EngineConfig{options_.assetsDir, options_.dataDir, seed_});
  // Attached once the engine is built, so raises during its construction are not counted.
  raised_.Attach();
}

void ScenarioRunner::ClearMarks() {
  markIndex_ = adMarkIndex_ = eventMarkIndex_ = solarMarkIndex_ = androidMarkIndex_ = webMarkIndex_ = 0;
  raisedAtMark_.clear();
}

Engine& ScenarioRunner::EnsureEngine() {
  if (!engine_) StartEngine();
  return *engine_;
}

Engine& ScenarioRunner::RequireEngine(const std::string& command) {
  if (!engine_) throw std::runtime_error(command + " needs a running app: launch or load a scene first");
  return *engine_;
}

void ScenarioRunner::ResetStatics() {
  EndRun();
  ResetRuntimeStaticState();
  Device::Reset();
}

void ScenarioRunner::Fresh() {
  ResetStatics();
  // Only the files the game keeps are removed: the data directory may hold other things.
  for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "analytics.jsonl"}) {
    // With an error_code, remove does not throw; a file that is not there is no error.
    std::error_code ec;
    fs::remove(fs::path(options_.dataDir) / name, ec);
  }
}

void ScenarioRunner::Relaunch() {
  // The old engine must still exist to quit. StartEngine then clears the marks, while the seed and
  // the autopilot carry over.
  RequireEngine("relaunch").QuitApp();
  StartEngine();
  engine_->Launch();
}

int ScenarioRunner::RaisedSinceMark(const std::string& event) const {
  auto at = raisedAtMark_.find(event);
  // With 5 raises now and 3 at the mark this gives 2; an event missing from the snapshot counts
  // from zero.
  return raised_.Count(event) - (at == raisedAtMark_.end() ? 0 : at->second);
}

void ScenarioRunner::SetSeed(uint32_t seed) {
  seed_ = seed;
  // Without an engine the seed waits for the next StartEngine. An autopilot that already exists is
  // not rebuilt.
  if (engine_) Random::InitState(seed);
}

void ScenarioRunner::Mark() {
  // Has to come first: starting an engine clears the marks.
  EnsureEngine();
  markIndex_ = ConsoleLog::Entries().size();
  adMarkIndex_ = Sandboxes::Ledger().Mark();
  eventMarkIndex_ = Sandboxes::Analytics().Mark();
  solarMarkIndex_ = Sandboxes::Solar().Total();
  androidMarkIndex_ = Sandboxes::Android().Started().size();
  webMarkIndex_ = Sandboxes::Web().Total();
  raisedAtMark_ = raised_.Snapshot();
}

void ScenarioRunner::SetAutopilot(bool on) {
  // Switching on twice keeps the autopilot that is already driving.
  if (!on) autopilot_.reset();
  else if (!autopilot_) autopilot_ = std::make_unique<Autopilot>(seed_);
}

void ScenarioRunner::RunFrames(long frames) {
  Engine& e = EnsureEngine();
  // Checked before each frame, so a quit ends the loop early however many frames were asked for.
  for (long i = 0; i < frames && !e.HasQuit(); ++i) {
    if (autopilot_)
      if (KT_GamePlayHandler* game = KT_GamePlayHandler::Instance(); game && game->IsHighway()) autopilot_->Drive(*game);
    e.Step(options_.frameSeconds);
    if (options_.afterFrame) options_.afterFrame();
  }
}

int ScenarioRunner::RunFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    err_ << path << ": cannot be read\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  return RunText(path, text.str());
}

int ScenarioRunner::RunText(const std::string& name, const std::string& text) {
  struct Line {
    int number;
    Action action;
  };
  std::vector<Line> lines;
  // Each file starts a new run on a new device, whatever the file before it left behind;
  // the data directory stays as it is (only fresh empties it).
  ResetStatics();
  // ResetStatics leaves the seed and the autopilot alone, so without these two lines the previous
  // script's would carry over.
  seed_ = 1;
  autopilot_.reset();
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    try {
      auto words = SplitScenarioLine(raw);
      // Lines without words are skipped but still numbered, so messages name the line as it stands
      // in the script.
      if (!words.empty()) lines.push_back({number, CompileScenarioLine(*this, words)});
    } catch (const ScenarioSyntaxError& e) {
      err_ << name << ":" << number << ": " << e.what() << "\n";
      return 2;
    }
  }
  for (const Line& line : lines) {
    try {
      Outcome o = line.action();
      if (!o.ok) {
        err_ << name << ":" << line.number << ": " << o.message << "\n";
        return 1;
      }
    } catch (const std::exception& e) {
      err_ << name << ":" << line.number << ": " << e.what() << "\n";
      return 2;
    }
  }
  raised_.Detach();
  engine_.reset();
  out_ << name << ": ok (" << lines.size() << " commands)\n";
  return 0;
}
