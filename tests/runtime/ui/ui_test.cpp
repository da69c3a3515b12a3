/*
 * Builds small object trees in a running engine and checks how the UI, animation, audio and camera
 * components behave on them, setting their members directly or reaching them by name through
 * reflection and bindings. Button and animator tests compare `calls`, a log that listeners and
 * ClickTarget append to, so both the content and the order of callbacks are checked. Tests that
 * depend on time step whole frames, 60 to the second. Tests that loop over cases with a canvas
 * destroy it at the end of each round, because lookups by name and hit tests search the whole
 * scene and would otherwise meet the previous round's objects.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "platform/engine/animator.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_area.h"
#include "platform/engine/reflection.h"
#include "platform/engine/slider.h"
#include "platform/engine/time.h"
#include "tests/support/engine_fixture.h"

namespace {
// Global because the captureless lambdas and ClickTarget's methods must both reach it. SetUp
// empties it, and tests that loop over cases empty it again per round.
std::vector<std::string> calls;

// A described component that bindings and end messages can reach.
class ClickTarget : public Component {
 public:
  // The object's name goes in front so a test can tell which instance a binding resolved to, as in
  // "Menu.Select(2)".
  void Select(int mode) { calls.push_back(gameObject->name + ".Select(" + std::to_string(mode) + ")"); }
  void AnimEnd() { calls.push_back(gameObject->name + ".AnimEnd"); }
  // The strings given here are the operation names that button bindings and animator end messages
  // use, so renaming one breaks the tests that spell it out.
  static void describe(TypeBuilder<ClickTarget>& t) {
    t.op("Select", &ClickTarget::Select).op("AnimEnd", &ClickTarget::AnimEnd);
  }
};

class UiTest : public EngineFixture {
 protected:
  // AudioListener's pause and volume are static, so they are put back to their defaults before the
  // engine starts; a listener left paused would hold the sources of the next test.
  void SetUp() override {
    TypeRegistry::Register<ClickTarget>("ClickTarget");
    calls.clear();
    AudioListener::Reset();
    StartEngine();
  }
  // Resets the listener on the way out too, so the static state doesn't reach tests that use
  // another fixture.
  void TearDown() override {
    AudioListener::Reset();
    EngineFixture::TearDown();
  }

  // Parents through the transform, which gives the object its path: Child(canvas, "Play") becomes
  // "Canvas/Play".
  GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform->SetParent(parent->transform);
    return go;
  }

  // A button at "Canvas/Play" whose listener records "listener".
  Button* MakeButton() {
    // Overwrites `canvas` on each call. A test that calls this in a loop must destroy the old
    // canvas first, or two objects named "Canvas" exist at once.
    canvas = GameObject::Create("Canvas");
    Button* b = Child(canvas, "Play")->AddComponent<Button>();
    b->onClick.Add([] { calls.push_back("listener"); });
    return b;
  }

  // Copies the messages out, so the result stays usable after ConsoleLog::Clear.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : ConsoleLog::Entries())
      if (e.type == LogType::Error) out.emplace_back(e.message);
    return out;
  }

  // Root of the tree under test, not owned by the fixture. It dangles after
  // Object::DestroyImmediate until the next assignment.
  GameObject* canvas = nullptr;
};
}  // namespace

TEST_F(UiTest, FillAmountIsClampedWhetherSetInCodeOrByName) {
  struct Case {
    float written;
    float shown;
  };
  // Besides the range ends and values past them, NaN must read as 0. It compares false with both
  // bounds, so a clamp made of plain comparisons could let it through.
  const Case cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f},
                        {1.7f, 1.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  Image* image = GameObject::Create("Gauge")->AddComponent<Image>();
  const FieldInfo* field = image->Type()->FindField("fillAmount");
  ASSERT_NE(field, nullptr);
  for (const Case& c : cases) {
    image->SetFillAmount(c.written);
    EXPECT_FLOAT_EQ(image->FillAmount(), c.shown) << "code wrote " << c.written;
    // Moves the value away from the expected one, so the check after the field write can't pass on
    // what the code write left behind.
    image->SetFillAmount(0.5f);
    // An out-of-range value is accepted and clamped, not refused: writing 1.7 by name succeeds and
    // reads back as 1.
    ASSERT_TRUE(field->set(image, Value(c.written)));
    EXPECT_FLOAT_EQ(image->FillAmount(), c.shown) << "field set to " << c.written;
  }
}

TEST_F(UiTest, ButtonIgnoresClicksUnlessInteractableActiveAndEnabled) {
  struct Case {
    const char* blocker;
    // A plain function pointer is enough because the lambdas capture nothing; button and canvas
    // are passed in, since each round makes new ones.
    void (*apply)(Button*, GameObject* canvas);
  };
  const Case cases[] = {
      {"not interactable", [](Button* b, GameObject*) { b->interactable = false; }},
      {"object inactive", [](Button* b, GameObject*) { b->gameObject->SetActive(false); }},
      {"parent inactive", [](Button*, GameObject* c) { c->SetActive(false); }},
      {"component disabled", [](Button* b, GameObject*) { b->SetEnabled(false); }},
      {"canvas group not interactable",
       [](Button*, GameObject* c) { c->AddComponent<CanvasGroup>()->interactable = false; }},
  };
  for (const Case& c : cases) {
    calls.clear();
    Button* button = MakeButton();
    button->Click();
    // The first click proves that this button works before the blocker is applied. Without it, a
    // button that ignored every click would pass all the cases.
    ASSERT_EQ(calls.size(), 1u) << "baseline for " << c.blocker;
    c.apply(button, canvas);
    button->Click();
    // Still 1, the baseline click's entry; a click that got through would make it 2.
    EXPECT_EQ(calls.size(), 1u) << c.blocker;
    // Takes the button and any CanvasGroup with it, so one blocker can't hide the result of the
    // next.
    Object::DestroyImmediate(canvas);
  }
}

TEST_F(UiTest, DisabledCanvasGroupDoesNotBlockClicks) {
  Button* button = MakeButton();
  CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  // The group still says not interactable, but a disabled component has no say, so the click goes
  // through.
  group->SetEnabled(false);
  button->Click();
  EXPECT_EQ(calls, std::vector<std::string>{"listener"});
}

TEST_F(UiTest, ClickRunsListenersThenBindingsResolvedAtClickTime) {
  Button* button = MakeButton();
  // A binding names an object, a component type, an operation and its arguments. With an empty
  // object name the call goes to the first object found with that type: both "First" and "Menu"
  // carry a ClickTarget, and "First", created earlier, gets Select(1).
  button->onClickBindings = {{"", "ClickTarget", "Select", {Value(1)}}, {"Menu", "ClickTarget", "Select", {Value(2)}}};
  // Created after the bindings: resolution happens at the click, not before.
  GameObject::Create("First")->AddComponent<ClickTarget>();
  GameObject::Create("Menu")->AddComponent<ClickTarget>();
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"listener", "First.Select(1)", "Menu.Select(2)"}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(UiTest, BindingThatCannotBeCalledLogsOneErrorAndTheRestStillRun) {
  struct Case {
    ButtonBinding broken;
    const char* problem;
  };
  // Each row fails at a different step of resolving a binding: operation, object, component on
  // that object, type name, argument count, argument type. Rows with an empty object name and the
  // ClickTarget type find the one on "Menu", so they get as far as the operation or its arguments.
  const Case cases[] = {
      {{"", "ClickTarget", "Nope", {}}, "ClickTarget has no operation Nope"},
      {{"Missing", "ClickTarget", "Select", {Value(1)}}, "no active object \"Missing\""},
      {{"Canvas", "ClickTarget", "Select", {Value(1)}}, "\"Canvas\" has no ClickTarget"},
      {{"", "NoSuchType", "Select", {}}, "no component type NoSuchType"},
      {{"", "ClickTarget", "Select", {}}, "Select expects 1 argument(s)"},
      {{"", "ClickTarget", "Select", {Value("two")}}, "Select argument of the wrong type"},
  };
  // Made once outside the loop and not under the canvas, so it outlives each round's
  // DestroyImmediate and can answer the good binding every time.
  GameObject::Create("Menu")->AddComponent<ClickTarget>();
  for (const Case& c : cases) {
    calls.clear();
    // Errors from the previous round would otherwise raise the count above one.
    ConsoleLog::Clear();
    Button* button = MakeButton();
    // The broken binding comes first, so a recorded Select(3) shows that the failure didn't end
    // the run.
    button->onClickBindings = {c.broken, {"Menu", "ClickTarget", "Select", {Value(3)}}};
    button->Click();
    std::vector<std::string> errors = Errors();
    // Fatal on purpose: the lines below index errors[0].
    ASSERT_EQ(errors.size(), 1u) << c.problem;
    EXPECT_NE(errors[0].find("Button \"Canvas/Play\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.broken.type + "." + c.broken.operation), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    // back() has an element to return even if no binding ran, because MakeButton's listener has
    // already recorded "listener".
    EXPECT_EQ(calls.back(), "Menu.Select(3)") << c.problem;
    Object::DestroyImmediate(canvas);
  }
}

TEST_F(UiTest, SliderKeepsItsValueWithinBoundsAndNotifiesOnlyChanges) {
  Slider* slider = GameObject::Create("Volume")->AddComponent<Slider>();
  // Only the upper bound is set; the lower one keeps its default, which the -3 below shows to be
  // 0.
  slider->maxValue = 10.0f;
  std::vector<float> seen;
  slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
  slider->SetValue(15.0f);
  slider->SetValue(12.0f);  // clamps to the same 10: no change
  slider->SetValue(-3.0f);
  slider->SetValueWithoutNotify(4.0f);
  // 15 is cut to 10 and reported, 12 gives 10 again and is silent, -3 becomes 0 and is reported,
  // and 4 is set without notice. Listeners receive the clamped value, not the one asked for.
  EXPECT_EQ(seen, (std::vector<float>{10.0f, 0.0f}));
  EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
  slider->maxValue = 2.5f;  // narrowing the bounds later still bounds the reading
  EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
  slider->wholeNumbers = true;
  // 1.6 rounds to the nearest whole number, 2, which still fits under the bound of 2.5; truncation
  // would give 1.
  slider->SetValue(1.6f);
  EXPECT_FLOAT_EQ(slider->Value(), 2.0f);
}

TEST_F(UiTest, AnimatorStateEndsAfterItsLengthScaledBySpeed) {
  struct Case {
    float speed;
    // 0.5 s × 60 / speed: 30 frames at speed 1, 15 at double speed, 60 at half speed.
    int framesToEnd;  // at 60 frames per second, for a 0.5 s state
  };
  for (Case c : {Case{1.0f, 30}, Case{2.0f, 15}, Case{0.5f, 60}}) {
    calls.clear();
    GameObject* go = GameObject::Create("Reward");
    go->AddComponent<ClickTarget>();
    auto* animator = go->AddComponent<Animator>();
    // The three lists run in parallel by index: "coinReward" is entry 1, so it lasts 0.5 s and
    // sends "AnimEnd". The empty string means that "idle" sends nothing.
    animator->stateNames = {"idle", "coinReward"};
    animator->stateLengths = {1.0f, 0.5f};
    animator->stateEndMessages = {"", "AnimEnd"};
    animator->speed = c.speed;
    animator->stateEnded.Add([](const std::string& s) { calls.push_back("ended " + s); });
    animator->Play("coinReward");
    // Stops one frame short, so that the single frame after the checks pins the end to an exact
    // frame.
    Frames(c.framesToEnd - 1);
    EXPECT_TRUE(calls.empty()) << "speed " << c.speed;
    EXPECT_TRUE(animator->IsPlaying());
    Frames(1);
    // stateEnded listeners run before the end message reaches the object's components.
    EXPECT_EQ(calls, (std::vector<std::string>{"ended coinReward", "Reward.AnimEnd"})) << "speed " << c.speed;
    EXPECT_FALSE(animator->IsPlaying());
    // Ending stops playback but keeps the state's name.
    EXPECT_EQ(animator->CurrentState(), "coinReward");
    // At least one more full length at each of the three speeds, so a state that looped would add
    // entries.
    Frames(60);
    EXPECT_EQ(calls.size(), 2u) << "a state ends once";
    Object::DestroyImmediate(go);
  }
}

TEST_F(UiTest, AnimatorWaitsWhileInactiveAndIgnoresUnknownStates) {
  GameObject* go = GameObject::Create("Reward");
  auto* animator = go->AddComponent<Animator>();
  animator->stateNames = {"pop"};
  animator->stateLengths = {0.5f};
  animator->endMessage = "Missing";  // an end message nobody answers is harmless
  int ended = 0;
  animator->stateEnded.Add([&](const std::string&) { ++ended; });
  // The state needs 30 active frames. 20 pass before the pause and 9 after it, which makes 29; the
  // 60 inactive ones don't count, and the next frame ends it.
  animator->Play("pop");
  Frames(20);
  go->SetActive(false);
  Frames(60);
  go->SetActive(true);
  Frames(9);
  EXPECT_EQ(ended, 0);
  Frames(1);
  EXPECT_EQ(ended, 1);
  // An unknown name is logged and leaves the current state as it was.
  animator->Play("nope");
  EXPECT_EQ(animator->CurrentState(), "pop");
  EXPECT_TRUE(Logged("no state \"nope\""));
}

TEST_F(UiTest, HitTestFindsOnlyRectanglesThatReceiveTouches) {
  struct Case {
    const char* setup;
    void (*apply)(RectArea*, GameObject* canvas);
    bool hit;
  };
  // The last two rows and "plain" belong together: a disabled Canvas blocks touches, while an
  // enabled one or none at all lets the rectangle be hit.
  const Case cases[] = {
      {"plain", [](RectArea*, GameObject*) {}, true},
      {"not blocking", [](RectArea* r, GameObject*) { r->blocksTouches = false; }, false},
      {"inactive", [](RectArea* r, GameObject*) { r->gameObject->SetActive(false); }, false},
      {"disabled", [](RectArea* r, GameObject*) { r->SetEnabled(false); }, false},
      {"group lets raycasts through",
       [](RectArea*, GameObject* c) { c->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
      {"canvas disabled", [](RectArea*, GameObject* c) { c->AddComponent<Canvas>()->SetEnabled(false); }, false},
      {"canvas enabled", [](RectArea*, GameObject* c) { c->AddComponent<Canvas>(); }, true},
  };
  for (const Case& c : cases) {
    canvas = GameObject::Create("Canvas");
    auto* area = Child(canvas, "Pause")->AddComponent<RectArea>();
    // Covers x from 10 to 110 and y from 20 to 70, so the tested point (50, 40) lies well inside
    // and only the setup decides the result.
    area->x = 10;
    area->y = 20;
    area->width = 100;
    area->height = 50;
    c.apply(area, canvas);
    EXPECT_EQ(RectArea::HitTest({50, 40}), c.hit) << c.setup;
    // HitTest takes no object and looks at the whole scene, so a rectangle left over here would
    // answer for the next case.
    Object::DestroyImmediate(canvas);
  }
}

TEST_F(UiTest, RectangleContainsItsLowerEdgesButNotItsUpperOnes) {
  RectArea* area = GameObject::Create("Panel")->AddComponent<RectArea>();
  area->x = 10;
  area->y = 20;
  area->width = 100;
  area->height = 50;
  struct Case {
    Vector2 point;
    bool inside;
  };
  // The range is half-open: x = 10 and 109.9 are inside and 110 is outside, so rectangles placed
  // edge to edge don't both claim the shared edge.
  for (Case c : {Case{{10, 20}, true}, Case{{109.9f, 69.9f}, true}, Case{{110, 40}, false}, Case{{50, 70}, false},
                 Case{{9.9f, 40}, false}, Case{{50, 19.9f}, false}}) {
    EXPECT_EQ(area->Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
  }
  // With no width the half-open range is empty, so even the lower corner, inside a moment ago, is
  // outside.
  area->width = 0;
  EXPECT_FALSE(area->Contains({10, 20}));
}

// An element without a rectangle fills its nearest ancestor that has one, and a tree with
// none covers the screen, as a canvas does.
TEST_F(UiTest, AnElementWithoutARectangleFillsItsParentsOrTheScreen) {
  canvas = GameObject::Create("Canvas");
  GameObject* panel = Child(canvas, "Panel");
  // "Group" sits in between without a rectangle, so the search has to climb past the direct parent
  // to reach "Panel".
  GameObject* label = Child(Child(panel, "Group"), "Label");
  // No object in the tree has a RectArea yet, so the result is the screen and fromArea is false.
  RectArea::Bounds screen = RectArea::ScreenRectOf(*label);
  EXPECT_FALSE(screen.fromArea);
  EXPECT_FLOAT_EQ(screen.width, RectArea::kScreenWidth);
  EXPECT_FLOAT_EQ(screen.height, RectArea::kScreenHeight);
  auto* area = panel->AddComponent<RectArea>();
  area->x = 100;
  area->y = 200;
  area->width = 300;
  area->height = 40;
  RectArea::Bounds inherited = RectArea::ScreenRectOf(*label);
  EXPECT_TRUE(inherited.fromArea);
  EXPECT_FLOAT_EQ(inherited.x, 100);
  EXPECT_FLOAT_EQ(inherited.y, 200);
  EXPECT_FLOAT_EQ(inherited.width, 300);
  EXPECT_FLOAT_EQ(inherited.height, 40);
  // A disabled rectangle is passed over in the search, which then falls back to the screen.
  area->SetEnabled(false);
  EXPECT_FALSE(RectArea::ScreenRectOf(*label).fromArea) << "a disabled rectangle is none";
  area->SetEnabled(true);
  area->blocksTouches = false;  // the panel itself lets touches through
  // A button there without a rectangle of its own takes touches on its parent's.
  EXPECT_FALSE(RectArea::HitTest({150, 220}));
  // The button makes the label a touch target on the inherited area, x 100 to 400 and y 200 to
  // 240: (150, 220) hits, (50, 220) lies left of it.
  label->AddComponent<Button>();
  EXPECT_TRUE(RectArea::HitTest({150, 220}));
  EXPECT_FALSE(RectArea::HitTest({50, 220}));
  label->SetActive(false);
  EXPECT_FALSE(RectArea::HitTest({150, 220}));
}

TEST_F(UiTest, MainCameraIsTheFirstActiveOneTaggedMainCamera) {
  GameObject* untagged = GameObject::Create("Overlay");
  untagged->AddComponent<Camera>();
  GameObject* inactive = GameObject::Create("Garage");
  inactive->tag = "MainCamera";
  inactive->AddComponent<Camera>();
  inactive->SetActive(false);
  // Neither camera qualifies: one is active but untagged, the other tagged but inactive.
  EXPECT_EQ(Camera::Main(), nullptr);
  GameObject* main = GameObject::Create("Chase");
  main->tag = "MainCamera";
  Camera* camera = main->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);
  // "Garage" was created before "Chase", so once active it takes over as the main camera.
  inactive->SetActive(true);
  EXPECT_NE(Camera::Main(), nullptr);
  EXPECT_EQ(Camera::Main()->gameObject, inactive) << "load order decides between active ones";
}

TEST_F(UiTest, LayerCullDistancesReadAndWriteAsAListOf32) {
  Camera* camera = GameObject::Create("Cam")->AddComponent<Camera>();
  // A value other than zero, so the checks below can tell entries that were cleared from entries
  // left alone.
  camera->layerCullDistances.fill(7.0f);
  const FieldInfo* field = camera->Type()->FindField("layerCullDistances");
  ASSERT_NE(field, nullptr);
  // A list shorter than 32 is accepted, and the integer 250 is converted to float.
  ASSERT_TRUE(field->set(camera, Value(Value::List{Value(100.0f), Value(250)})));
  EXPECT_FLOAT_EQ(camera->layerCullDistances[0], 100.0f);
  EXPECT_FLOAT_EQ(camera->layerCullDistances[1], 250.0f);
  EXPECT_FLOAT_EQ(camera->layerCullDistances[2], 0.0f) << "entries not given are zeroed";
  EXPECT_FLOAT_EQ(camera->layerCullDistances[31], 0.0f);
  // Reading gives the full 32 entries, however few were written.
  EXPECT_EQ(field->get(camera).As<Value::List>()->size(), 32u);
}

TEST_F(UiTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
  GameObject* go = GameObject::Create("Music");
  auto* held = go->AddComponent<AudioSource>();
  auto* soundtrack = go->AddComponent<AudioSource>();
  soundtrack->ignoreListenerPause = true;
  for (AudioSource* s : {held, soundtrack}) {
    // One second is 60 frames, which the two steps of 30 below add up to.
    s->clipLength = 1.0f;
    s->Play();
  }
  AudioListener::pause = true;
  Frames(30);
  EXPECT_FLOAT_EQ(held->PlaybackTime(), 0.0f);
  EXPECT_TRUE(held->IsPlaying()) << "held, not stopped";
  EXPECT_FALSE(held->IsAudible());
  EXPECT_TRUE(soundtrack->IsAudible());
  Frames(30);
  EXPECT_FALSE(soundtrack->IsPlaying()) << "a non-looping clip stops at its end";
  // The held source is audible again without another Play, since the pause didn't end its
  // playback.
  AudioListener::pause = false;
  EXPECT_TRUE(held->IsAudible());
}

TEST_F(UiTest, EffectiveVolumeAppliesListenerVolumeUnlessIgnoredAndMute) {
  struct Case {
    bool ignoreListenerVolume;
    bool mute;
    float expected;
  };
  AudioListener::volume = 0.5f;
  AudioSource* source = GameObject::Create("Horn")->AddComponent<AudioSource>();
  source->volume = 0.8f;
  // 0.8 × 0.5 = 0.4 with the listener's volume applied, 0.8 without it, and mute gives 0 whatever
  // the volumes are.
  for (Case c : {Case{false, false, 0.4f}, Case{true, false, 0.8f}, Case{false, true, 0.0f}}) {
    source->ignoreListenerVolume = c.ignoreListenerVolume;
    source->mute = c.mute;
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), c.expected);
  }
}

TEST_F(UiTest, SourcesStartOnEnableOnlyWithAClipAndStopWhenDisabled) {
  GameObject* go = GameObject::Create("Engine");
  // Sources start when they become enabled, so the object stays inactive until the clip is set;
  // activating it then starts `idle`, while `silent` has no clip to play.
  go->SetActive(false);
  auto* silent = go->AddComponent<AudioSource>();
  auto* idle = go->AddComponent<AudioSource>();
  idle->clip = "engine_idle";
  go->SetActive(true);
  EXPECT_FALSE(silent->IsPlaying());
  EXPECT_TRUE(idle->IsPlaying());
  go->SetActive(false);
  EXPECT_FALSE(idle->IsPlaying());
  idle->PlayOneShot("crash");
  EXPECT_EQ(idle->OneShotCount(), 0) << "an inactive source fires nothing";
}

TEST_F(UiTest, RuntimeTypesAreKnownByName) {
  for (const char* name : {"Text", "Image", "Button", "Slider", "InputField", "CanvasGroup", "Canvas", "RectArea",
                           "Animator", "UIParticle", "AudioListener", "AudioSource", "Light", "Camera", "Renderer"}) {
    // Creates the component from its string name; TypeName must return the same string, so that a
    // name read from a component can create another of its kind.
    Component* c = GameObject::Create(name)->AddComponent(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->TypeName(), name);
  }
}
