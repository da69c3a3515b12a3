/*
 * Declares the command line of the `window` subcommand and keeps what it reads. CLI11 holds
 * references to the fields of one heap-allocated WindowCommand and writes them during the parse,
 * so that object has to outlive the parse. Sizes, times and scripted input stay as text here;
 * their parsers run once as checks, to refuse bad input with a reason, and RunWindowCommand runs
 * them again for the values.
 */
#include "apps/window/window_command.h"

#include "apps/window/window_options.h"

namespace {
// A check of one option's text by the parser that reads it, which says why it refuses.
template <class T>
CLI::Validator Checked(bool (*parse)(const std::string&, T&, std::string&), const char* name) {
  // CLI11 takes an empty string from a validator as acceptance and anything else as the error
  // text. The parsed value is dropped.
  return CLI::Validator(
      [parse](const std::string& text) -> std::string {
        T v{};
        std::string why;
        return parse(text, v, why) ? std::string() : why;
      },
      name);
}
}  // namespace

std::unique_ptr<WindowCommand> AddWindowCommand(CLI::App& app, std::string& dataDir) {
  auto w = std::make_unique<WindowCommand>();
  CLI::App* cmd = app.add_subcommand("window", "play in a desktop window (SDL2 + OpenGL)");
  w->command = cmd;
  cmd->add_option("--data-dir", dataDir, "where the stored settings and service logs live");
  cmd->add_flag("--autopilot", w->options.autopilot, "let the autopilot drive and tap while you watch");
  cmd->add_option("--scenario", w->options.scenario, "run a scenario script in the window")->check(CLI::ExistingFile);
  // ParseWindowSize fills two numbers, so it does not fit the single-output signature Checked
  // takes.
  cmd->add_option("--size", w->size, "window size WIDTHxHEIGHT")->capture_default_str()->check(CLI::Validator(
      [](const std::string& text) -> std::string {
        int width = 0, height = 0;
        std::string why;
        return ParseWindowSize(text, width, height, why) ? std::string() : why;
      },
      "WxH"));
  cmd->add_option("--seed", w->options.seed, "random seed of the game and the autopilot")->capture_default_str();
  // The range applies to a given value only, so the default of -1 still means the boot scene.
  cmd->add_option("--scene", w->options.scene, "load this build index right after start instead of waiting for the boot scene")
      ->check(CLI::Range(0, 1000));
  cmd->add_option("--screenshot", w->options.screenshot, "save a PNG of the window after --after, then close");
  cmd->add_option("--after", w->after, "wall time before the screenshot, such as 5s")->capture_default_str()->check(Checked(ParseSeconds, "TIME"));
  cmd->add_option("--click", w->clicks, "a mouse click X,Y@TIME in window pixels from the top-left, such as 60,660@2s (repeatable)")
      ->check(Checked(ParseClick, "X,Y@TIME"));
  cmd->add_option("--key", w->keys, "a key tap KEY@TIME by SDL key name, such as Escape@2s (repeatable)")
      ->check(Checked(ParseKey, "KEY@TIME"));
  cmd->add_option("--swipe", w->swipes, "a one-finger drag X1,Y1:X2,Y2@TIME in window pixels, such as 300,360:900,360@2s (repeatable)")
      ->check(Checked(ParseSwipe, "X1,Y1:X2,Y2@TIME"));
  cmd->add_option("--benchmark", w->benchmark, "time the frames for this long and print their percentiles, such as 10s")
      ->check(Checked(ParseSeconds, "TIME"));
  // The leading `!` makes the flag store false into vsync, which starts true.
  cmd->add_flag("!--no-vsync", w->options.vsync, "draw as fast as possible instead of at the display's rate");
  return w;
}
