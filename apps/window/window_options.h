#pragma once
// The options of `redline window`.

#include <cstdint>
#include <string>
#include <vector>

struct ScriptedClick {
  float x = 0, y = 0;  // window pixels from the top-left corner, as a mouse reports them
  double at = 0;       // seconds of wall time after the window opened
};

// A one-finger drag from (x1, y1) to (x2, y2), window pixels from the top-left, as a touch
// screen reports it: a press, kSwipeSteps moves one frame apart, a release.
struct ScriptedSwipe {
  static constexpr int kSwipeSteps = 20;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double at = 0;
};

struct ScriptedKey {
  std::string key;  // an SDL key name: "Escape", "Up", "N"
  double at = 0;
};

struct WindowOptions {
  std::string assetsDir;
  std::string dataDir;
  uint32_t seed = 1;
  int width = 1280;
  int height = 720;
  bool autopilot = false;
  std::string scenario;    // a scenario file run in the window, or empty
  int scene = -1;          // a build index loaded at start instead of the boot scene, or -1
  std::string screenshot;  // PNG written after `after` seconds, then the window closes
  double after = 5.0;
  std::vector<ScriptedClick> clicks;  // mouse clicks sent through the window's event queue
  std::vector<ScriptedKey> keys;      // key taps sent the same way
  std::vector<ScriptedSwipe> swipes;  // finger drags sent the same way
  double benchmark = 0;    // seconds of frames to time, printing percentiles at the end; 0: off
  bool vsync = true;
};

// "1280x720" into width and height; false (and `why`) for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height, std::string& why);
// "5s", "2.5s" or "5" into seconds; false for anything else or a negative time.
bool ParseSeconds(const std::string& text, double& seconds, std::string& why);
// "X,Y@Ts": a click at window pixel (X, Y) T seconds after the window opened.
bool ParseClick(const std::string& text, ScriptedClick& click, std::string& why);
// "X1,Y1:X2,Y2@Ts": a finger drag from window pixel (X1, Y1) to (X2, Y2), T seconds after
// the window opened.
bool ParseSwipe(const std::string& text, ScriptedSwipe& swipe, std::string& why);
// "KEY@Ts": a tap of the key named KEY T seconds after the window opened.
bool ParseKey(const std::string& text, ScriptedKey& key, std::string& why);
