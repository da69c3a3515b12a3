/*
 * Steps an engine by hand and compares what components did with the frame in which they were due
 * to do it. Recorder writes its one-off hooks into a list at namespace scope and counts the
 * repeated ones in its own fields, while Waiter holds coroutines that leave their progress in
 * plain fields. The fixture empties the list and starts the engine before each test, so frame
 * numbers and entries begin afresh. Tests then create objects, advance with Frames, Seconds or
 * engine->Step, and read the results.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <thread>
#include "platform/engine/game_object.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "tests/support/engine_fixture.h"

namespace {
// Kept outside the components so that entries such as OnDestroy can still be read once the
// component is gone.
std::vector<std::string> calls;

class Recorder : public Component {
 public:
  void Awake() override { calls.push_back("Awake@" + std::to_string(Time::frameCount)); }
  void OnEnable() override { calls.push_back("OnEnable@" + std::to_string(Time::frameCount)); }
  void Start() override { calls.push_back("Start@" + std::to_string(Time::frameCount)); }
  // Counted instead of logged, so that calls.back() and calls.size() depend on the one-off hooks
  // alone, however many frames run.
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { calls.push_back("OnDisable"); }
  void OnDestroy() override { calls.push_back("OnDestroy"); }
  void Ping() { ++pings; }
  int updates = 0, fixedUpdates = 0, pings = 0;
  // Invoke, CancelInvoke and SendMessage reach Ping through this string, so renaming the operation
  // breaks those tests at run time, not at compile time.
  static void describe(TypeBuilder<Recorder>& t) { t.field("pings", &Recorder::pings).op("Ping", &Recorder::Ping); }
};

class LifecycleTest : public EngineFixture {
 protected:
  void SetUp() override {
    TypeRegistry::Register<Recorder>("Recorder");
    calls.clear();
    StartEngine();
  }
};
}  // namespace

TEST_F(LifecycleTest, HooksRunAwakeEnableThenStartOnTheNextFrame) {
  Frames(1);
  auto* r = GameObject::Create("R")->AddComponent<Recorder>();
  // Both hooks run inside AddComponent: one frame has been stepped, and no other runs before this
  // check.
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake@1", "OnEnable@1"}));
  EXPECT_EQ(r->updates, 0);
  Frames(1);
  EXPECT_EQ(calls.back(), "Start@2");
  EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
  GameObject* go = GameObject::Create("R");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  Frames(2);
  // The object was inactive before the component was added, so even Awake is held back, through
  // two whole frames.
  EXPECT_TRUE(calls.empty());
  go->SetActive(true);
  Frames(1);
  // Awake and OnEnable from the activation, and Start from the frame after it.
  EXPECT_EQ(calls.size(), 3u);
  go->SetActive(false);
  // OnDisable comes from within SetActive; no frame is needed.
  EXPECT_EQ(calls.back(), "OnDisable");
  Frames(1);
  // The single update belongs to the one frame stepped while the object was active.
  EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, DestroyRunsAtFrameEndAndStaleRefsReadNull) {
  GameObject* go = GameObject::Create("R");
  Ref<Recorder> ref(go->AddComponent<Recorder>());
  Ref<GameObject> goRef(go);
  Object::Destroy(go);
  EXPECT_TRUE(ref);  // still alive until the frame ends
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(calls.back(), "OnDestroy");
  // A new object may reuse the slot; the old handle must still read null.
  Ref<GameObject> fresh(GameObject::Create("Again"));
  EXPECT_FALSE(goRef);
  EXPECT_TRUE(fresh);
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheTimeScale) {
  struct Case {
    float scale;
    int frames;
    uint64_t steps;
  };
  // Frames of 0.02 s real time: one step per frame at 1, one per 20 frames at 0.05, none at 0.
  for (Case c : {Case{1.0f, 50, 50}, Case{0.05f, 60, 3}, Case{0.0f, 100, 0}}) {
    Time::timeScale = c.scale;
    // The step count runs on from case to case, so each case compares a difference. At scale 0.05,
    // 60 frames of 0.02 s give 0.06 s of game time, which is 3 steps of 0.02 s.
    uint64_t before = engine->PhysicsStepCount();
    for (int i = 0; i < c.frames; ++i) engine->Step(0.02);
    EXPECT_EQ(engine->PhysicsStepCount() - before, c.steps) << "time scale " << c.scale;
  }
}

TEST_F(LifecycleTest, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
  struct Probe : Component {
    void FixedUpdate() override { seen = Time::deltaTime; }
    // A value no time step can have, so the test fails if FixedUpdate was not called at all.
    float seen = -1;
  };
  auto* p = GameObject::Create("P")->AddComponent<Probe>();
  Frames(3);
  EXPECT_FLOAT_EQ(p->seen, 0.02f);
}

TEST_F(LifecycleTest, ScheduledCallSurvivesDeactivationAndIsCancelledByName) {
  GameObject* go = GameObject::Create("R");
  auto* r = go->AddComponent<Recorder>();
  r->Invoke("Ping", 0.5f);
  go->SetActive(false);
  // The call falls due at 0.5 s, while the object is inactive, and must still be made.
  Seconds(0.6);
  EXPECT_EQ(r->pings, 1);
  r->InvokeRepeating("Ping", 0.1f, 0.1f);
  // Repeats fall due at 0.1, 0.2 and 0.3 s; stopping midway between two of them keeps frame
  // rounding from deciding the result.
  Seconds(0.35);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  r->CancelInvoke("Ping");
  // Read after the cancel, so that the later comparison shows calls made in the following second
  // and nothing else.
  int pings = r->pings;
  EXPECT_FALSE(r->IsInvoking("Ping"));
  Seconds(1);
  EXPECT_EQ(r->pings, pings);
  // One call from Invoke and three repeats make 4; the lower bound leaves room for one repeat that
  // slips by a frame.
  EXPECT_GE(pings, 3);
}

TEST_F(LifecycleTest, InvokeOfAnUnknownOperationLogsAnError) {
  auto* r = GameObject::Create("R")->AddComponent<Recorder>();
  // An unknown name must not throw here; the failure shows in the log alone.
  r->Invoke("Nope", 0.0f);
  Frames(2);
  EXPECT_TRUE(Logged("Recorder.Nope couldn't be called"));
}

namespace {
class Waiter : public Component {
 public:
  // Has no end of its own, so it stops only when it is dropped from outside. Counting before the
  // wait makes ticks 1 as soon as it is started.
  Routine Count() {
    while (true) {
      ++ticks;
      // An awaitable measured in game time, unlike the fixture's Seconds, which the tests call to
      // step the engine.
      co_await Seconds(0.1f);
    }
  }
  Routine RealWait() {
    co_await RealSeconds(1.0f);
    realDone = true;
  }
  Routine Outer() {
    co_await Inner();
    outerDone = true;
  }
  Routine Inner() {
    co_await NextFrame();
    innerDone = true;
  }
  // The predicates own a copy of a text too long for the string's inline room: a wait whose
  // awaitable is destroyed twice frees it twice.
  Routine WaitForText(std::string text) {
    // Capturing text by value gives each of the two predicates its own string, apart from the
    // parameter held in the coroutine frame.
    auto shown = [this, text] { return shownText == text; };
    co_await Until{shown};
    untilDone = true;
    auto stillShown = [this, text] { return shownText == text; };
    co_await While{stillShown};
    whileDone = true;
  }
  int ticks = 0;
  bool realDone = false, innerDone = false, outerDone = false, untilDone = false, whileDone = false;
  std::string shownText;
};
}  // namespace

TEST_F(LifecycleTest, RoutineStopsWhenItsObjectIsDeactivated) {
  GameObject* go = GameObject::Create("W");
  auto* w = go->AddComponent<Waiter>();
  w->StartRoutine(w->Count());
  EXPECT_EQ(w->ticks, 1);  // ran up to its first wait at once
  Seconds(0.35);
  int ticks = w->ticks;
  EXPECT_GE(ticks, 3);
  go->SetActive(false);
  // Activating again at once shows that the routine was dropped, not paused: the next second adds
  // no tick.
  go->SetActive(true);
  Seconds(1);
  EXPECT_EQ(w->ticks, ticks);
  EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(LifecycleTest, RealTimeWaitRunsWhileTheClockIsStopped) {
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  // Set before the routines start, so both waits begin with the game clock already stopped.
  Time::timeScale = 0;
  w->StartRoutine(w->RealWait());
  w->StartRoutine(w->Count());
  Seconds(1.1);
  EXPECT_TRUE(w->realDone);
  EXPECT_EQ(w->ticks, 1);  // the game-time wait never ends at time scale 0
}

TEST_F(LifecycleTest, NestedRoutineResumesItsParent) {
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  w->StartRoutine(w->Outer());
  // Starting Outer runs straight through into Inner, which stops at its NextFrame before setting a
  // flag.
  EXPECT_FALSE(w->innerDone);
  Frames(2);
  EXPECT_TRUE(w->innerDone);
  EXPECT_TRUE(w->outerDone);
}

TEST_F(LifecycleTest, PredicateWaitsThatOwnMemoryEndWhenTheirConditionChanges) {
  const std::string text = "a text well past the inline room of a string";
  GameObject* go = GameObject::Create("W");
  auto* w = go->AddComponent<Waiter>();
  w->StartRoutine(w->WaitForText(text));
  // Its shownText is never set, so it stays in the first wait and covers destruction of a waiting
  // predicate.
  auto* stopped = GameObject::Create("Stopped")->AddComponent<Waiter>();
  stopped->StartRoutine(stopped->WaitForText(text));
  Frames(2);
  EXPECT_FALSE(w->untilDone);
  w->shownText = text;
  Frames(1);
  EXPECT_TRUE(w->untilDone);
  Frames(2);
  EXPECT_FALSE(w->whileDone);
  w->shownText.clear();
  Frames(1);
  EXPECT_TRUE(w->whileDone);
  stopped->gameObject->SetActive(false);  // its frame, predicate and all, is destroyed while it waits
  Frames(1);
  EXPECT_FALSE(stopped->untilDone);
  // The first routine ran to its end and the second was removed by the deactivation, so neither
  // may remain.
  EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(LifecycleTest, AppPauseFreezesGameAndUnscaledTime) {
  Frames(10);
  float t = Time::time, u = Time::unscaledTime, r = Time::realtimeSinceStartup;
  engine->SetAppPaused(true);
  Seconds(2);
  // Exact comparison is intended: frames stepped during the pause must add nothing, not merely
  // little.
  EXPECT_EQ(Time::time, t);
  EXPECT_EQ(Time::unscaledTime, u);
  EXPECT_NEAR(Time::realtimeSinceStartup, r + 2.0f, 1e-3);
  engine->SetAppPaused(false);
  Frames(1);
  EXPECT_GT(Time::time, t);
}

TEST_F(LifecycleTest, SendMessageCallsTheNamedOperation) {
  GameObject* go = GameObject::Create("R");
  auto* r = go->AddComponent<Recorder>();
  go->SendMessage("Ping");
  // Recorder describes no such operation; the call has to return normally and leave pings alone.
  go->SendMessage("Missing");
  EXPECT_EQ(r->pings, 1);
}

TEST_F(LifecycleTest, HookExceptionIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject::Create("T")->AddComponent<Thrower>();
  auto* r = GameObject::Create("R")->AddComponent<Recorder>();
  Frames(3);
  EXPECT_TRUE(Logged("Update: boom"));
  // The other component throws in each of the three frames, yet this one may not miss an update.
  EXPECT_EQ(r->updates, 3);
}

TEST_F(LifecycleTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadInTheNextFrame) {
  std::thread::id ranOn;
  int frameSeen = -1;
  std::thread worker([&] { MainThread::Post([&] { ranOn = std::this_thread::get_id(); frameSeen = Time::frameCount; }); });
  // Joining first guarantees that the work is queued before the frame runs, and that a value still
  // at -1 means Post did not run it on the worker.
  worker.join();
  EXPECT_EQ(frameSeen, -1);
  Frames(1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(frameSeen, 1);
}

TEST_F(LifecycleTest, DestroyingItsOwnObjectInAwakeIsSafe) {
  struct SelfDestruct : Component {
    void Awake() override { DestroyImmediate(gameObject); }
    void OnEnable() override { calls.push_back("enabled after destroy"); }
  };
  Ref<GameObject> go(GameObject::Create("X"));
  // The component is destroyed before AddComponent returns, so the result is deliberately not
  // kept.
  go->AddComponent<SelfDestruct>();
  EXPECT_FALSE(go);
  Frames(2);
  // OnEnable must be skipped both straight after Awake and in the later frames.
  EXPECT_TRUE(calls.empty());
}
