#include "apps/redline/scenario_runner.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include "apps/redline/game_types.h"
#include "apps/redline/scenario_parser.h"
#include "driving/kt_game_play_handler.h"
#include "platform/engine/debug.h"
#include "platform/engine/random.h"
#include "runtime/sandbox/sandboxes.h"

namespace fs = std::filesystem;

ScenarioRunner::ScenarioRunner(ScenarioOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {
  RegisterAllTypes();
}

ScenarioRunner::~ScenarioRunner() = default;

Engine& ScenarioRunner::EnsureEngine() {
  if (!engine_) {
    engine_ = std::make_unique<Engine>(EngineConfig{options_.assetsDir, options_.dataDir, seed_});
    markIndex_ = adMarkIndex_ = eventMarkIndex_ = 0;
  }
  return *engine_;
}

void ScenarioRunner::Fresh() {
  engine_.reset();
  // Only the files the game keeps are removed: the data directory may hold other things.
  for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "analytics.jsonl"}) {
    std::error_code ec;
    fs::remove(fs::path(options_.dataDir) / name, ec);
  }
}

void ScenarioRunner::SetSeed(uint32_t seed) {
  seed_ = seed;
  if (engine_) Random::InitState(seed);
}

void ScenarioRunner::Mark() {
  EnsureEngine();
  markIndex_ = ConsoleLog::Entries().size();
  adMarkIndex_ = Sandboxes::Ledger().Entries().size();
  eventMarkIndex_ = Sandboxes::Analytics().Events().size();
}

void ScenarioRunner::SetAutopilot(bool on) {
  if (!on) autopilot_.reset();
  else if (!autopilot_) autopilot_ = std::make_unique<Autopilot>(seed_);
}

void ScenarioRunner::RunFrames(long frames) {
  Engine& e = EnsureEngine();
  for (long i = 0; i < frames && !e.HasQuit(); ++i) {
    if (autopilot_)
      if (KT_GamePlayHandler* game = KT_GamePlayHandler::Instance(); game && game->IsHighway()) autopilot_->Drive(*game);
    e.Step(options_.frameSeconds);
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
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    try {
      auto words = SplitScenarioLine(raw);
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
  engine_.reset();
  out_ << name << ": ok (" << lines.size() << " commands)\n";
  return 0;
}
