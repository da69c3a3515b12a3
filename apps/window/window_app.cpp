/*
 * Opens the SDL window with its OpenGL context and runs either the live game or a scenario in it.
 * In both modes a frame pumps events, draws, checks whether the run is finished and then swaps
 * buffers; RunGame steps the engine itself, while the scenario runner calls back after its frames.
 * Scripted clicks, swipes and keys are pushed into SDL's queue and come back through Handle like
 * real input. Hit tests use the interface gathered by the last Draw, which is the picture the
 * player is reacting to.
 */
#include "apps/window/window_app.h"

#include <algorithm>
#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <ostream>
#include <stdexcept>
#include "apps/redline/ad_session.h"
#include "apps/redline/game_types.h"
#include "apps/redline/highway_session.h"
#include "apps/redline/scenario_runner.h"
#include "apps/window/png_image.h"
#include "apps/window/text_cache.h"
#include "apps/window/ui_renderer.h"
#include "apps/window/world_renderer.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_manager.h"
#include "runtime/core/engine.h"

namespace {
// Pointer id of the mouse; fingers take ids from 1 up, so the two never clash.
constexpr int kMouse = 0;
constexpr int kMaxFingers = 9;
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The steady clock does not jump when the system time is changed, so differences are never
// negative.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The on-screen control a key holds; Escape takes the first of these shown.
std::string ControlOfKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: case SDLK_w: return "Gas";
    case SDLK_DOWN: case SDLK_s: return "Brake";
    case SDLK_LEFT: case SDLK_a: return "Left";
    case SDLK_RIGHT: case SDLK_d: return "Right";
    case SDLK_n: return "NitroButton";
    case SDLK_h: return "Horn";
    default: return "";
  }
}
// The order is the priority: with both Resume and Pause shown, Escape presses Resume.
constexpr const char* kEscapeControls[] = {"Resume", "Pause", "No", "Close", "Back"};
}  // namespace

WindowApp::WindowApp(WindowOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {
  RegisterAllTypes();
  // Reads options_, because the parameter was moved from above.
  materials_ = MaterialTable::Load(options_.assetsDir + "/materials.json");
}

WindowApp::~WindowApp() {
  // uiRenderer_ refers to texts_, so it goes first, and all three go while the OpenGL context
  // still exists. The null checks below let this run after an Open that failed halfway.
  uiRenderer_.reset();
  world_.reset();
  texts_.reset();
  if (gl_) SDL_GL_DeleteContext(gl_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

// Throws on failure and leaves whatever was already created to the destructor.
void WindowApp::Open() {
  // Without a display SDL falls back to drivers that show nothing; say so instead.
  if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY") && !getenv("SDL_VIDEODRIVER"))
    throw std::runtime_error("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run it in a desktop session or under xvfb-run");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as touches, not also as a mouse
  // SDL applies these attributes when the window and context are created, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow("Redline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  gl_ = SDL_GL_CreateContext(window_);
  if (!gl_) throw std::runtime_error(std::string("cannot create an OpenGL context: ") + SDL_GetError());
  // A benchmark turns vsync off; otherwise its frame times would be held to the display's refresh
  // rate.
  SDL_GL_SetSwapInterval(options_.vsync && options_.benchmark <= 0 ? 1 : 0);
  // Creating the context also made it current, so the drawing objects are built only from here on.
  texts_ = std::make_unique<TextCache>(kFont);
  world_ = std::make_unique<WorldRenderer>(materials_);
  uiRenderer_ = std::make_unique<UiRenderer>(materials_, *texts_);
  // Scripted input, the screenshot delay and the benchmark length all count from this moment.
  start_ = Now();
}

double WindowApp::Elapsed() const { return Now() - start_; }

// Takes window coordinates with the origin at the top left, not drawable pixels, which may be
// finer on high-density displays. In a 640 x 360 window, (320, 90) becomes (640, 540). The floor
// of 1 avoids dividing by zero.
Vector2 WindowApp::ToGame(float windowX, float windowY) const {
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  return {windowX / static_cast<float>(std::max(w, 1)) * UiScene::kWidth,
          (1.0f - windowY / static_cast<float>(std::max(h, 1))) * UiScene::kHeight};
}

void WindowApp::Key(int keycode, bool down) {
  // While typing, presses serve the field alone, but releases pass through so that a control held
  // since before typing is let go.
  if (down && pointer_.Typing()) {
    if (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) pointer_.EndTyping(true);
    else if (keycode == SDLK_ESCAPE) pointer_.EndTyping(false);
    else if (keycode == SDLK_BACKSPACE) pointer_.Backspace();
    return;
  }
  if (down) {
    if (heldKeys_.count(keycode)) return;  // repeat
    std::string control = ControlOfKey(keycode);
    if (keycode == SDLK_ESCAPE)
      for (const char* name : kEscapeControls)
        if (ui_.ControlNamed(name)) {
          control = name;
          break;
        }
    if (control.empty()) return;
    // The name is remembered because the release must go to the control that was pressed: after
    // Escape on Pause, a fresh lookup could find Resume.
    heldKeys_[keycode] = control;
    pointer_.KeyDown(control, ui_);
  } else if (auto it = heldKeys_.find(keycode); it != heldKeys_.end()) {
    pointer_.KeyUp(it->second, ui_);
    heldKeys_.erase(it);
  }
}

void WindowApp::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT) break;
      Vector2 p = ToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // An ad that takes the tap keeps the press from the game's controls.
      if (e.type == SDL_MOUSEBUTTONDOWN && ads_.Tap(p)) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) pointer_.Down(kMouse, p, ui_);
      else pointer_.Up(kMouse, p, ui_);
      break;
    }
    case SDL_MOUSEMOTION:
      pointer_.Move(kMouse, ToGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), ui_);
      break;
    case SDL_MOUSEWHEEL: Input::FeedMouseScroll(static_cast<float>(e.wheel.y)); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touches as 0 to 1 across the window, so no window size is needed, only the
      // vertical flip.
      Vector2 p{e.tfinger.x * UiScene::kWidth, (1.0f - e.tfinger.y) * UiScene::kHeight};
      auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
      if (e.type == SDL_FINGERDOWN) {
        // A finger refused here gets no entry in fingers_, so its later moves and release are
        // dropped as well.
        if (ads_.Tap(p) || fingers_.size() >= kMaxFingers) break;
        int id = 1;
        // Finds the lowest free pointer id: with 1 and 3 in use it stops at 2. At most eight are
        // in use here, so the result is never above 9.
        for (bool taken = true; taken; ++id) {
          taken = false;
          for (const auto& [f, used] : fingers_) taken = taken || used == id;
          if (!taken) break;
        }
        fingers_[static_cast<long long>(e.tfinger.fingerId)] = id;
        pointer_.Down(id, p, ui_);
      } else if (it != fingers_.end()) {
        if (e.type == SDL_FINGERMOTION) {
          pointer_.Move(it->second, p, ui_);
        } else {
          pointer_.Up(it->second, p, ui_);
          fingers_.erase(it);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats are ignored except for Backspace, which keeps deleting while held.
      if (!e.key.repeat) Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      else if (e.key.keysym.sym == SDLK_BACKSPACE && pointer_.Typing()) pointer_.Backspace();
      break;
    // Typed characters arrive here, already composed by SDL, and not through Key.
    case SDL_TEXTINPUT: pointer_.Type(e.text.text); break;
    default: break;
  }
}

// A scripted click is a real mouse press and release through the window's event queue, the
// release one frame after the press.
void WindowApp::PushScriptedClicks() {
  auto push = [&](Uint32 type, const ScriptedClick& c) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    // Window coordinates, as a real mouse reports them; Handle converts them with ToGame.
    e.button.x = static_cast<int>(c.x);
    e.button.y = static_cast<int>(c.y);
    e.button.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&e);
  };
  // The release goes out before another click may start, and nextClick_ has already moved past its
  // entry. Two clicks both due at 1.0 s therefore take four frames. Entries run in list order, so
  // an early one listed late waits its turn.
  if (clickUpPending_) {
    push(SDL_MOUSEBUTTONUP, options_.clicks[nextClick_ - 1]);
    clickUpPending_ = false;
  } else if (nextClick_ < options_.clicks.size() && Elapsed() >= options_.clicks[nextClick_].at) {
    push(SDL_MOUSEBUTTONDOWN, options_.clicks[nextClick_++]);
    clickUpPending_ = true;
  }
}

// A scripted swipe is a real finger's press, moves and release through the window's event
// queue, one a frame, in the touch screen's coordinates (0 to 1 across the window).
void WindowApp::PushScriptedSwipes() {
  // No swipe is under way: start the next one if it is due. A running swipe always finishes first.
  if (swipeStep_ < 0) {
    if (nextSwipe_ >= options_.swipes.size() || Elapsed() < options_.swipes[nextSwipe_].at) return;
    ++nextSwipe_;
    swipeStep_ = 0;
  }
  const ScriptedSwipe& s = options_.swipes[nextSwipe_ - 1];
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  // Step 0 presses at the start, step kSwipeSteps moves onto the end point, and the step after
  // that releases there, since the share is capped at 1.
  const float along = std::min(1.0f, static_cast<float>(swipeStep_) / ScriptedSwipe::kSwipeSteps);
  const float step = swipeStep_ == 0 ? 0.0f : 1.0f / ScriptedSwipe::kSwipeSteps;
  SDL_Event e{};
  e.type = swipeStep_ == 0 ? SDL_FINGERDOWN : swipeStep_ > ScriptedSwipe::kSwipeSteps ? SDL_FINGERUP : SDL_FINGERMOTION;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 1;
  // The script gives window pixels; finger events carry shares of the window's size.
  e.tfinger.x = (s.x1 + (s.x2 - s.x1) * along) / static_cast<float>(w);
  e.tfinger.y = (s.y1 + (s.y2 - s.y1) * along) / static_cast<float>(h);
  e.tfinger.dx = e.type == SDL_FINGERMOTION ? (s.x2 - s.x1) * step / static_cast<float>(w) : 0.0f;
  e.tfinger.dy = e.type == SDL_FINGERMOTION ? (s.y2 - s.y1) * step / static_cast<float>(h) : 0.0f;
  e.tfinger.pressure = 1.0f;
  e.tfinger.windowID = SDL_GetWindowID(window_);
  SDL_PushEvent(&e);
  // After the release the next swipe can start on the following frame at the earliest.
  swipeStep_ = e.type == SDL_FINGERUP ? -1 : swipeStep_ + 1;
}

// A scripted key tap: a press and, one frame later, its release, through the event queue.
void WindowApp::PushScriptedKeys() {
  auto push = [&](Uint32 type, const ScriptedKey& k) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDL_GetKeyFromName(k.key.c_str());
    e.key.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&e);
  };
  if (keyUpPending_) {
    push(SDL_KEYUP, options_.keys[nextKey_ - 1]);
    keyUpPending_ = false;
  } else if (nextKey_ < options_.keys.size() && Elapsed() >= options_.keys[nextKey_].at) {
    // nextKey_ advances before the name is checked, so an unknown key is reported once and
    // skipped, with no release left pending.
    const ScriptedKey& k = options_.keys[nextKey_++];
    if (SDL_GetKeyFromName(k.key.c_str()) == SDLK_UNKNOWN) {
      err_ << "redline window: --key " << k.key << ": not a key name SDL knows (such as Escape, Up, N)\n";
      return;
    }
    push(SDL_KEYDOWN, k);
    keyUpPending_ = true;
  }
}

bool WindowApp::Pump() {
  // Pushed before polling, so scripted input is handled in this same frame.
  PushScriptedClicks();
  PushScriptedSwipes();
  PushScriptedKeys();
  SDL_Event e;
  // Compared with the state after all events, so SDL's text input is switched only when typing has
  // begun or ended.
  bool typing = pointer_.Typing();
  while (SDL_PollEvent(&e)) Handle(e);
  if (pointer_.Typing() != typing) {
    if (pointer_.Typing()) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  return !closed_;
}

void WindowApp::Draw() {
  int w = 1, h = 1;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // With no engine alive there is nothing to gather, so the window is only cleared to black.
  if (!Engine::HasCurrent()) {
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  if (&Engine::Current() != engine_) {
    // Held controls and the field being typed into belonged to the engine before.
    engine_ = &Engine::Current();
    pointer_ = UiPointer();
    heldKeys_.clear();
  }
  // The world is drawn first and the interface over it. Gathering after the engine's step gives
  // the next Pump the rectangles now on screen.
  world_->Draw(w, h, Elapsed());
  ui_.Gather();
  ads_.Update();
  uiRenderer_->Begin(w, h);
  uiRenderer_->Draw(ui_, pointer_.Interaction());
  ads_.Draw(*uiRenderer_);
  // The ads queue rectangles in the same renderer, so the flush has to follow them.
  uiRenderer_->Flush();
  texts_->EndFrame();
}

void WindowApp::SaveScreenshot() {
  int w = 1, h = 1;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  PngImage image(w, h);
  std::vector<uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  // The default alignment of 4 would pad rows whose byte length is not a multiple of 4 and overrun
  // this tightly packed buffer: 1366 pixels make 4098 bytes, padded to 4100.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The finished frame is still in the back buffer, so this must run before the swap.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  const size_t stride = static_cast<size_t>(w) * 3;
  for (int y = 0; y < h; ++y)  // OpenGL's rows go bottom up, the picture's top down
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * stride), stride,
                image.Bytes().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride));
  image.Save(options_.screenshot);
  out_ << fmt::format("redline window: screenshot {} ({}x{}) after {:.1f} s\n", options_.screenshot, w, h, Elapsed()) << std::flush;
}

bool WindowApp::FrameDone(double frameSeconds) {
  if (options_.benchmark > 0) {
    // Waits until the GPU has finished. The frame time passed in was measured earlier, so this
    // wait counts towards the next frame's time.
    glFinish();
    times_.Add(frameSeconds);
    if (Elapsed() >= options_.benchmark) {
      out_ << fmt::format("redline window: {}x{}, {}\n", options_.width, options_.height, times_.Summary()) << std::flush;
      return true;
    }
  }
  // Checked after the benchmark, so a benchmark ending on this frame returns without a screenshot.
  if (!options_.screenshot.empty() && Elapsed() >= options_.after) {
    SaveScreenshot();
    return true;
  }
  return false;
}

int WindowApp::RunGame() {
  Engine engine(EngineConfig{options_.assetsDir, options_.dataDir, options_.seed, true, true});
  // Declared after the engine, so both sessions are destroyed before it.
  std::unique_ptr<AdSession> ads;
  std::unique_ptr<HighwaySession> pilot;
  if (options_.autopilot) {
    ads = std::make_unique<AdSession>();
    pilot = std::make_unique<HighwaySession>(options_.seed, out_);
  }
  engine.Launch();
  // A negative scene number keeps whatever Launch started.
  if (options_.scene >= 0) {
    SceneManager::LoadScene(options_.scene);
    engine.Step(1.0 / 60.0);
  }
  double last = Now(), simSeconds = 0;
  while (!engine.HasQuit()) {
    double now = Now(), dt = now - last;
    last = now;
    // Input is handled before the step, so the engine sees it in the same frame.
    if (!Pump()) break;
    // simSeconds is the time simulated before this frame; dt is added only after the step.
    if (pilot) pilot->BeforeFrame(simSeconds, dt);
    engine.Step(dt);
    simSeconds += dt;
    Draw();
    // Must stay between Draw and the swap, because a screenshot reads the back buffer, whose
    // content is undefined after swapping.
    bool done = FrameDone(dt);
    SDL_GL_SwapWindow(window_);
    if (done) break;
  }
  engine.QuitApp();  // once: the game's own quit already did it when it ended the loop
  return 0;
}

int WindowApp::RunScenario() {
  ScenarioOptions options{options_.assetsDir, options_.dataDir};
  double last = Now();
  bool done = false;
  // The runner owns the loop here, so the window's work for a frame hangs on this callback. It
  // captures local variables by reference; they are declared before the runner and outlive it.
  options.afterFrame = [&] {
    double now = Now(), dt = now - last;
    last = now;
    if (!done && !Pump()) done = true;
    if (done) return;
    Draw();
    done = FrameDone(dt);
    SDL_GL_SwapWindow(window_);
    // Closing the window ends the app as its quit would; the script's later frames do nothing.
    if (done && Engine::HasCurrent()) Engine::Current().QuitApp();
  };
  ScenarioRunner runner(options, out_, err_);
  return runner.RunFile(options_.scenario);
}

int WindowApp::Run() {
  // Only a failure to open becomes result 2; exceptions from the game or scenario pass through to
  // the caller.
  try {
    Open();
  } catch (const std::exception& e) {
    err_ << "redline window: " << e.what() << "\n";
    return 2;
  }
  if (!options_.screenshot.empty()) {
    std::filesystem::path dir = std::filesystem::path(options_.screenshot).parent_path();
    // A bare file name has an empty parent path, which create_directories would reject.
    if (!dir.empty()) std::filesystem::create_directories(dir);
  }
  return options_.scenario.empty() ? RunGame() : RunScenario();
}
