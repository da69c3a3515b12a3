// redline: plays the game headless (play), runs scenario scripts (scenario) and lists the
// stored settings (prefs); plays in a window (window). Built twice: as `redline`, which
// hands `window` over to the window client, and as that client, `redline-window`
// (REDLINE_WINDOW_CLIENT), which runs it.

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <iostream>
#include <unistd.h>
#include "apps/redline/play_session.h"
#include "apps/redline/prefs_listing.h"
#include "apps/redline/scenario_runner.h"
#include "apps/window/window_command.h"
#if REDLINE_WINDOW_CLIENT
#include "apps/window/window_run.h"
#endif
#include "platform/engine/scene_manager.h"
#include "runtime/sandbox/remote_services.h"
#include "runtime/storage/sqlite_prefs_store.h"

namespace {
constexpr double kMaxMinutes = 1e7;

int ListPrefs(const std::string& dataDir) {
  SqlitePrefsStore store(dataDir);
  for (const PrefEntry& e : store.Entries()) std::cout << PrefLine(e) << "\n";
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Redline: a car-driving game, played headless"};
  app.require_subcommand(1);
  std::string dataDir = "./redline-data";
  std::string assetsDir = REDLINE_ASSETS_DIR;
  app.add_option("--data-dir", dataDir, "where the stored settings and service logs live")->capture_default_str();
  app.add_option("--assets", assetsDir, "the assets folder")->capture_default_str();

  PlayOptions play;
  auto* playCmd = app.add_subcommand("play", "let the autopilot play a session");
  playCmd->add_option("--seed", play.seed, "random seed; the same seed replays the same session")->capture_default_str();
  // At most about 19 years of frames, so that the frame count is a whole number a long holds.
  playCmd->add_option("--minutes", play.minutes, "simulated minutes to play")
      ->capture_default_str()
      ->check(CLI::Validator(
          [](const std::string& text) -> std::string {
            double m = 0;
            if (!CLI::detail::lexical_cast(text, m) || !(m > 0 && m <= kMaxMinutes))
              return fmt::format("expected a number of minutes above 0 and at most {:.0f}, got {}", kMaxMinutes, text);
            return {};
          },
          "MINUTES"));
  playCmd->add_flag("--realtime", play.realtime, "pace the frames with the wall clock");
  playCmd->add_flag("--offline", play.offline, "the device has no network from the start");
  playCmd->add_option("--trace-writes", play.traceWrites, "log each stored-settings write to FILE (tools/stress)");

  std::vector<std::string> scripts;
  auto* scenarioCmd = app.add_subcommand("scenario", "run scenario scripts");
  scenarioCmd->add_option("files", scripts, "scenario files")->required()->check(CLI::ExistingFile);

  auto* prefsCmd = app.add_subcommand("prefs", "list the stored settings");
  for (auto* sub : {playCmd, scenarioCmd, prefsCmd})
    sub->add_option("--data-dir", dataDir, "where the stored settings and service logs live");
  // The connectivity probe: answered by the sandbox from the device's network (the
  // default, deterministic), or a real HEAD request through libcurl.
  std::string network = "sandbox";
  for (auto* sub : {playCmd, scenarioCmd})
    sub->add_option("--network", network, "real: the connectivity probe really goes out")
        ->check(CLI::IsMember({"real", "sandbox"}))
        ->capture_default_str();
  auto window = AddWindowCommand(app, dataDir);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);  // --help
    std::cerr << "redline: " << e.what() << "\n";  // one line: what was wrong and where
    return 2;
  }

  try {
    RemoteServices::UseRealNetwork(network == "real");
    if (playCmd->parsed()) {
      play.assetsDir = assetsDir;
      play.dataDir = dataDir;
      play.liveLine = isatty(STDOUT_FILENO);
      return PlaySession(play, std::cout, std::cerr).Run();
    }
    if (scenarioCmd->parsed()) {
      int worst = 0;
      for (const auto& file : scripts) {
        ScenarioRunner runner(ScenarioOptions{assetsDir, dataDir}, std::cout, std::cerr);
        worst = std::max(worst, runner.RunFile(file));
      }
      return worst;
    }
    if (window->command->parsed()) {
#if REDLINE_WINDOW_CLIENT
      return RunWindowCommand(*window, assetsDir, dataDir, std::cout, std::cerr);
#else
      return StartWindowClient(argv, std::cerr);
#endif
    }
    return ListPrefs(dataDir);
  } catch (const std::exception& e) {
    std::cerr << "redline: " << e.what() << "\n";
    return 2;
  }
}
