/*
 * Plays the game for a set span of simulated time in fixed steps of a sixtieth of a second, then
 * prints a summary. In each step the highway session acts first, the engine advances, and the
 * connection watch looks at the result; once a simulated second a progress line is written. The
 * summary draws on the stored settings, the highway session and the watchers, so it is printed
 * while the engine is still alive.
 */
#include "apps/redline/play_session.h"

#include <chrono>
#include <fmt/format.h>
#include <optional>
#include <ostream>
#include <thread>
#include "apps/redline/ad_session.h"
#include "apps/redline/event_tally.h"
#include "apps/redline/remote_summary.h"
#include "apps/redline/game_types.h"
#include "apps/redline/write_trace.h"
#include "core/pref_keys.h"
#include "platform/engine/date_time.h"
#include "platform/engine/device.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "runtime/core/engine.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr double kProgressEvery = 1.0;  // simulated seconds between progress lines
}  // namespace

// The seed is read from options_, not from the parameter, which has been moved from by then. This
// relies on options_ being declared before highway_ in the class, as members are initialised in
// that order.
PlaySession::PlaySession(PlayOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), highway_(options_.seed, out) {
  RegisterAllTypes();
}

void PlaySession::Progress(double simSeconds, bool final) {
  Scene scene = SceneManager::GetActiveScene();
  std::string line = highway_.ProgressLine(simSeconds);
  if (scene.name != lastScene_) {
    lastScene_ = scene.name;
    ++sceneChanges_;
  }
  // The carriage return sends the next line over this one, and the flush is needed because no
  // newline ends it.
  if (options_.liveLine && !final) out_ << "\r" << line << std::flush;
  else out_ << line << "\n";
}

int PlaySession::Run() {
  // A fixed start moment keeps the output of a seed identical from run to run.
  if (!options_.realtime) Device::SetClock(DateTime(2026, 12, 22, 10, 0, 0, DateTimeKind::Local));
  // The trace outlives the engine, since panels that close as the engine ends (the spin
  // panel's free-spin stamp) still write; it opens once the engine has made the data directory.
  std::optional<WriteTrace> trace;
  Engine engine(EngineConfig{options_.assetsDir, options_.dataDir, options_.seed, true, true});
  if (!options_.traceWrites.empty()) trace.emplace(options_.traceWrites);
  auto wallStart = std::chrono::steady_clock::now();
  out_ << fmt::format("redline play: seed {}, {} simulated minute(s)\n", options_.seed, options_.minutes);
  highway_.SetLiveLine(options_.liveLine);
  // Set before Launch, so the game already starts up without a network.
  if (options_.offline) Device::internetReachability = NetworkReachability::NotReachable;
  AdSession ads;
  EventTally events;
  ConnectionWatch connection;
  engine.Launch();
  // Rounded because 1/60 has no exact binary form and truncating could lose a frame: 2 minutes
  // give 7200 frames, and a progress line falls on every 60th.
  const long frames = std::lround(options_.minutes * 60.0 / kFrame);
  const long every = std::lround(kProgressEvery / kFrame);
  for (long f = 1; f <= frames && !engine.HasQuit(); ++f) {
    auto frameStart = std::chrono::steady_clock::now();
    // Frame f covers the time from (f - 1) to f sixtieths of a second, so the pilot gets its start
    // and the progress line its end.
    highway_.BeforeFrame((f - 1) * kFrame, kFrame);
    engine.Step(kFrame);
    connection.AfterFrame(kFrame);
    if (f % every == 0) Progress(f * kFrame, false);
    // The deadline counts from this frame's own start, so a frame that overruns is not made up for
    // by shorter ones later.
    if (options_.realtime) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(kFrame));
  }
  // Ends the line that was being redrawn, so the summary starts on a fresh one.
  if (options_.liveLine) out_ << "\n";
  Scene scene = SceneManager::GetActiveScene();
  out_ << "summary\n";
  out_ << fmt::format("  final scene     {} \"{}\"\n", scene.buildIndex, scene.name);
  out_ << fmt::format("  scenes visited  {}\n", sceneChanges_);
  out_ << fmt::format("  cash            {}\n", PlayerPrefs::GetInt(PrefKeys::Currency, 0));
  // Both start at zero, which is also what a session without a finished run reports.
  int money = 0, best = 0;
  for (const RunRecord& r : highway_.Runs()) {
    money += r.money;
    best = std::max(best, r.score);
  }
  out_ << fmt::format("  highway runs    {} (best score {}, money credited {})\n", highway_.Runs().size(), best, money);
  out_ << fmt::format("  played count    {}\n", PlayerPrefs::GetInt(PrefKeys::TotalPlayedCount, 0));
  const MenuPilot& menu = highway_.Menu();
  out_ << fmt::format("  cars owned      {}\n", menu.CarsOwned());
  out_ << fmt::format("  purchases       {} (money spent {}, cars tried after an ad {})\n", menu.Purchases(), menu.Spent(),
                      menu.Trials());
  const Stall& stall = highway_.LongestStall();
  out_ << fmt::format("  longest crawl   {:.1f} s below {:.0f} km/h with health left (from {:.1f} s)\n", stall.seconds,
                      StallWatch::kSlowSpeed, stall.start);
  highway_.OpenWorld().Summary(out_);
  highway_.Rewards().Summary(out_);
  ads.Summary(out_);
  connection.Summary(out_);
  out_ << fmt::format("  events sent     {}\n", events.Line());
  out_ << std::flush;
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // Simulated over wall time: 2 minutes played in 4 s show as 30x. The test avoids dividing by a
  // zero wall time.
  err_ << fmt::format("wall time {:.2f} s ({:.0f}x real time)\n", wall, wall > 0 ? options_.minutes * 60.0 / wall : 0.0);
  return 0;
}
