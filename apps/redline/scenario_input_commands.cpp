// The scenario commands that act as the player's fingers, mouse and keyboard: touches,
// the mouse, the wheel, typing into an input field and dragging a slider.
#include <cmath>
#include "apps/redline/scenario_parse_internal.h"
#include "apps/redline/scenario_query.h"
#include "platform/engine/input.h"
#include "platform/engine/input_field.h"
#include "platform/engine/slider.h"

namespace scenario::parse {
namespace {
constexpr double kMaxPixel = 1e6;  // screen coordinates a scenario may name

float Pixel(const std::string& w) {
  double v = ParseNumber(w, "a screen position in pixels");
  if (std::fabs(v) > kMaxPixel) Bad("a screen position is at most 1e6 pixels in size, got " + w);
  return static_cast<float>(v);
}

Action Feed(ScenarioRunner& runner, std::function<void()> feed) {
  return [feed, &runner] {
    runner.RequireEngine("input");
    feed();
    return Outcome{};
  };
}
}  // namespace

// touch began|moved FINGER X Y | touch ended|canceled FINGER
Action Touch(const Words& w, ScenarioRunner& runner) {
  const char* usage = "expected: touch began|moved FINGER X Y, or touch ended|canceled FINGER";
  if (w.size() < 3) Bad(usage);
  int finger = static_cast<int>(ParseWhole(w[2], "a finger id", 0, 9));
  const std::string& phase = w[1];
  if (phase == "began" || phase == "moved") {
    if (w.size() != 5) Bad(usage);
    Vector2 at{Pixel(w[3]), Pixel(w[4])};
    if (phase == "began") return Feed(runner, [=] { Input::FeedTouchBegan(finger, at); });
    return Feed(runner, [=] { Input::FeedTouchMoved(finger, at); });
  }
  if (phase == "ended" || phase == "canceled") {
    if (w.size() != 3) Bad(usage);
    if (phase == "ended") return Feed(runner, [=] { Input::FeedTouchEnded(finger); });
    return Feed(runner, [=] { Input::FeedTouchCanceled(finger); });
  }
  Bad(usage);
}

// mouse move X Y | mouse down [BUTTON] | mouse up [BUTTON]
Action Mouse(const Words& w, ScenarioRunner& runner) {
  const char* usage = "expected: mouse move X Y, or mouse down|up [BUTTON 0..2]";
  if (w.size() >= 2 && w[1] == "move") {
    if (w.size() != 4) Bad(usage);
    Vector2 at{Pixel(w[2]), Pixel(w[3])};
    return Feed(runner, [=] { Input::FeedMousePosition(at); });
  }
  if (w.size() >= 2 && (w[1] == "down" || w[1] == "up")) {
    if (w.size() > 3) Bad(usage);
    int button = w.size() == 3 ? static_cast<int>(ParseWhole(w[2], "a mouse button", 0, 2)) : 0;
    bool down = w[1] == "down";
    return Feed(runner, [=] { Input::FeedMouseButton(button, down); });
  }
  Bad(usage);
}

// scroll NOTCHES
Action Scroll(const Words& w, ScenarioRunner& runner) {
  if (w.size() != 2) Bad("expected: scroll NOTCHES");
  double v = ParseNumber(w[1], "wheel notches");
  if (std::fabs(v) > 1e4) Bad("a scroll is at most 10000 notches, got " + w[1]);
  float notches = static_cast<float>(v);
  return Feed(runner, [=] { Input::FeedMouseScroll(notches); });
}

// type PATH "text": the player types the text into the object's input field and ends editing.
Action Type(const Words& w, ScenarioRunner& runner) {
  if (w.size() != 3) Bad("expected: type PATH \"text\"");
  std::string path = PathOf(w[1]);
  std::string typed = Unquote(w[2]);
  return [=, &runner]() -> Outcome {
    runner.RequireEngine("type " + path);
    std::string why;
    GameObject* go = scenario::FindObject(path, why);
    if (!go) return Fail("to type into " + path + " got " + why);
    InputField* field = go->GetComponent<InputField>();
    if (!field) return Fail("to type into " + path + " got an object without an InputField");
    if (!field->interactable || !field->IsActiveAndEnabled()) return Fail("to type into " + path + " got a field that takes no typing");
    field->EndEdit(typed);
    return {};
  };
}

// slide PATH VALUE: the player drags the object's slider to the value (clamped by the slider).
Action Slide(const Words& w, ScenarioRunner& runner) {
  if (w.size() != 3) Bad("expected: slide PATH VALUE");
  std::string path = PathOf(w[1]);
  double v = ParseNumber(w[2], "a slider value");
  if (std::fabs(v) > 1e30) Bad("a slider value is at most 1e30 in size, got " + w[2]);
  float value = static_cast<float>(v);
  return [=, &runner]() -> Outcome {
    runner.RequireEngine("slide " + path);
    std::string why;
    GameObject* go = scenario::FindObject(path, why);
    if (!go) return Fail("to slide " + path + " got " + why);
    Slider* slider = go->GetComponent<Slider>();
    if (!slider) return Fail("to slide " + path + " got an object without a Slider");
    if (!slider->interactable || !slider->IsActiveAndEnabled()) return Fail("to slide " + path + " got a slider that cannot be dragged");
    slider->SetValue(value);
    return {};
  };
}
}  // namespace scenario::parse
