#pragma once
// WindowApp: `redline window`. Runs the same engine, scenes and stored settings as the
// headless program in an SDL2 window with OpenGL, one engine frame per displayed frame with
// the frame's wall time (the engine keeps its fixed physics step), and draws the 3D world,
// the user interface and the sandboxed ads over it. The player's mouse, touches and keys
// reach the game only through its own controls and the runtime's input (UiPointer).
//
// Closing the window quits the app once, as the game's own quit does, and the engine then
// closes the store it wrote every setting to when it was set: nothing is saved twice and
// nothing written is lost.

#include <iosfwd>
#include <map>
#include <memory>
#include "apps/window/ad_overlay.h"
#include "apps/window/frame_times.h"
#include "apps/window/material_table.h"
#include "apps/window/ui_pointer.h"
#include "apps/window/ui_scene.h"
#include "apps/window/window_options.h"

struct SDL_Window;
union SDL_Event;
class TextCache;
class UiRenderer;
class WorldRenderer;

class WindowApp {
 public:
  WindowApp(WindowOptions options, std::ostream& out, std::ostream& err);
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;
  // 0 when the window closed normally; 1 for a failed scenario; 2 when the window could not open.
  int Run();

 private:
  void Open();
  int RunGame();
  int RunScenario();
  // Handles the window's events; false once the window was closed.
  bool Pump();
  void Handle(const SDL_Event& e);
  void Key(int keycode, bool down);
  void PushScriptedClicks();
  void PushScriptedSwipes();
  void PushScriptedKeys();
  Vector2 ToGame(float windowX, float windowY) const;
  void Draw();
  // After a drawn frame: the screenshot and the benchmark's end; true when the window is done.
  bool FrameDone(double frameSeconds);
  void SaveScreenshot();
  double Elapsed() const;

  WindowOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  SDL_Window* window_ = nullptr;
  void* gl_ = nullptr;
  MaterialTable materials_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<WorldRenderer> world_;
  std::unique_ptr<UiRenderer> uiRenderer_;
  UiScene ui_;
  UiPointer pointer_;
  AdOverlay ads_;
  FrameTimes times_;
  std::map<int, std::string> heldKeys_;   // key code: the control it holds
  std::map<long long, int> fingers_;      // SDL finger id: pointer id
  size_t nextClick_ = 0;
  bool clickUpPending_ = false;
  size_t nextSwipe_ = 0;
  int swipeStep_ = -1;  // of the swipe nextSwipe_ - 1 under way: 0 the press, kSwipeSteps + 1 the release; -1 none
  size_t nextKey_ = 0;
  bool keyUpPending_ = false;
  double start_ = 0;
  const void* engine_ = nullptr;  // the engine drawn last; a scenario's fresh start makes a new one
  bool closed_ = false;
};
