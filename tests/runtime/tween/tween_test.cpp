/*
 * Tests the tween layer mostly by stepping it by hand: a test builds tweens or sequences on local
 * floats or scene objects, advances time with Tick, then compares values, callback counts and
 * handle states. Tick passes the same step as both of its times, so the time scale plays no part
 * there. Tests that depend on the time scale or on deferred destruction run whole engine frames
 * instead. Most tweens are linear, which lets the expected value be read straight off the elapsed
 * time.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/engine/canvas_group.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "runtime/tween/tween_runner.h"
#include "tests/support/engine_fixture.h"

namespace {
class TweenTest : public EngineFixture {
 protected:
  void SetUp() override { StartEngine(); }
  // The time scale is global; a test that stops it would otherwise freeze scaled time for the
  // tests after it.
  void TearDown() override {
    Time::timeScale = 1.0f;
    EngineFixture::TearDown();
  }

  // Plays the tween layer alone, without the rest of a frame.
  static void Tick(float seconds) { TickTweens(seconds, seconds); }
  static void TickFrames(int frames) {
    for (int i = 0; i < frames; ++i) Tick(1.0f / 60.0f);
  }

  // A linear tween of `value` towards `end`.
  static Tween Linear(float& value, float end, float duration) {
    // Both lambdas hold a reference to the caller's float, so the tween must not be ticked after
    // that float is gone. No start value is passed: the tween reads it through the getter.
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }

  int ErrorCount() const {
    int n = 0;
    for (const auto& e : ConsoleLog::Entries()) n += e.type == LogType::Error;
    return n;
  }
};
}  // namespace

TEST_F(TweenTest, EveryEaseEndsExactlyOnTheEndValueAtTheDuration) {
  // The index serves both as the position in the name table and as the enum value, so names and
  // enum must keep the same order.
  for (size_t i = 0; i < EaseNames().size(); ++i) {
    const std::string& name = EaseNames()[i];
    float value = 0.25f;
    int completions = 0;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 7.3f, 1.0f)
                      .SetEase(static_cast<Ease>(i))
                      .OnComplete([&] { ++completions; });
    // 59 steps stay short of the one second. The 60th must finish the tween even though summed
    // float steps can miss 1 by a rounding error, and must land on exactly 7.3.
    TickFrames(59);
    EXPECT_TRUE(tween.IsActive()) << name;
    TickFrames(1);
    EXPECT_EQ(value, 7.3f) << name;
    EXPECT_EQ(completions, 1) << name;
    EXPECT_FALSE(tween.IsActive()) << name;
    TickFrames(10);
    EXPECT_EQ(completions, 1) << name;
  }
}

TEST_F(TweenTest, EasesShapeTheWayBetween) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // Progress at t = 0.5, for example OutCubic: 1 - 0.5^3 = 0.875. OutBounce is in its second arc
  // there: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
  const Case cases[] = {{Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},     {Ease::OutQuad, 0.75f},
                        {Ease::InCubic, 0.125f},  {Ease::OutCubic, 0.875f},  {Ease::InOutSine, 0.5f},
                        {Ease::OutBounce, 0.765625f}};
  for (const Case& c : cases) {
    float value = 0.0f;
    Linear(value, 1.0f, 1.0f).SetEase(c.ease);
    Tick(0.5f);
    EXPECT_NEAR(value, c.atHalf, 1e-5f) << EaseNames()[static_cast<size_t>(c.ease)];
    // The tween is only half done and refers to this round's value, so it has to go before the
    // next round ticks.
    Tweens::KillAll();
  }
  float value = 0.0f;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  Tick(0.5f);
  EXPECT_NEAR(value, 0.75f, 1e-5f) << "OutQuad by default";
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroWhileScaledOnesStandStill) {
  float scaled = 0.0f, real = 0.0f;
  int scaledCalls = 0, realCalls = 0;
  Linear(scaled, 1.0f, 0.5f);
  Linear(real, 1.0f, 0.5f).SetUpdate(true);
  Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; });
  Tweens::DelayedCall(0.5f, [&] { ++realCalls; }).SetUpdate(true);
  Time::timeScale = 0.0f;
  Frames(30);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(scaledCalls, 0);
  EXPECT_EQ(real, 1.0f);
  EXPECT_EQ(realCalls, 1);
  Time::timeScale = 1.0f;
  // 15 frames are 0.25 s, half of the duration. Had the scaled tween counted any of the
  // standstill, it would be further on than 0.5.
  Frames(15);
  EXPECT_NEAR(scaled, 0.5f, 1e-4f);
}

TEST_F(TweenTest, TweenOnADestroyedTargetStopsWithoutCompleting) {
  GameObject* bar = GameObject::Create("Bar");
  Image* image = bar->AddComponent<Image>();
  image->SetFillAmount(0.0f);
  int completions = 0, updates = 0;
  Tween tween = Tweens::Fill(image, 1.0f, 1.0f).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
  Frames(30);
  Object::Destroy(bar);
  // The frame in which the object goes is run before the count is taken, so an update during that
  // frame does not matter; only later ones would fail the test.
  Frames(1);
  int updatesBefore = updates;
  Frames(60);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(TweenTest, SequenceSkipsATweenWhoseTargetIsGoneAndPlaysOn) {
  GameObject* icon = GameObject::Create("Icon");
  float after = 0.0f;
  int completions = 0;
  Sequence sequence = Tweens::Sequence();
  sequence.Append(Tweens::Scale(icon->transform, Vector3(2, 2, 2), 0.5f)).Append(Linear(after, 1.0f, 0.5f));
  sequence.OnComplete([&] { ++completions; });
  Tick(0.25f);
  Object::DestroyImmediate(icon);
  // This one tick runs from 0.25 s to 1.25 s: over the rest of the lost tween's half second and
  // the whole of the next tween.
  Tick(1.0f);
  EXPECT_EQ(after, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SequenceLaysOutAppendJoinIntervalAndCallbacks) {
  std::vector<std::string> log;
  float a = 0.0f, b = 0.0f, c = 0.0f;
  auto note = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
  Sequence sequence = Tweens::Sequence();
  // The timeline in seconds: a runs 0 to 0.5, b joins it at 0 and ends at 0.25, the interval lasts
  // until 0.75, the callback fires there, and c runs 0.75 to 1.25. Callbacks are logged by time,
  // so b comes before a.
  sequence.Append(Linear(a, 1.0f, 0.5f).OnComplete(note("a")))
      .Join(Linear(b, 1.0f, 0.25f).OnComplete(note("b")))
      .AppendInterval(0.25f)
      .AppendCallback(note("callback"))
      .Append(Linear(c, 1.0f, 0.5f).OnComplete(note("c")));
  sequence.OnComplete(note("sequence"));

  Tick(0.25f);
  EXPECT_EQ(log, std::vector<std::string>{"b"});
  EXPECT_FLOAT_EQ(a, 0.5f);
  Tick(0.25f);
  EXPECT_EQ(log.back(), "a");
  Tick(0.25f);
  EXPECT_EQ(log.back(), "callback");
  EXPECT_EQ(c, 0.0f) << "the interval holds the last tween back";
  Tick(0.25f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  Tick(0.25f);
  // Time well past the end, to show that nothing is called twice.
  Tick(1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "callback", "c", "sequence"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, ChainedMovesEachStartWhereThePreviousEnded) {
  GameObject* car = GameObject::Create("Car");
  Sequence sequence = Tweens::Sequence();
  sequence.Append(Tweens::LocalMove(car->transform, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMove(car->transform, Vector3(10, 0, 20), 1.0f).SetEase(Ease::Linear));
  // Halfway through the second move. Its start must be read when its turn comes, giving x = 10; a
  // start taken at creation, x = 0, would give x = 5 here.
  Tick(1.5f);
  EXPECT_EQ(car->transform->LocalPosition(), Vector3(10, 0, 10));
  Tick(0.5f);
  EXPECT_EQ(car->transform->LocalPosition(), Vector3(10, 0, 20));
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndKillAloneLeavesTheValue) {
  for (bool complete : {true, false}) {
    float value = 0.0f;
    int completions = 0;
    Tween tween = Linear(value, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    Tick(0.25f);
    tween.Kill(complete);
    EXPECT_EQ(value, complete ? 10.0f : 2.5f) << complete;
    EXPECT_EQ(completions, complete ? 1 : 0) << complete;
    EXPECT_FALSE(tween.IsActive());
    Tick(1.0f);
    EXPECT_EQ(value, complete ? 10.0f : 2.5f) << complete;
    EXPECT_EQ(completions, complete ? 1 : 0) << complete;
  }
}

TEST_F(TweenTest, KillCompletingASequencePlaysItsRestInOrder) {
  std::vector<std::string> log;
  float a = 0.0f, b = 0.0f;
  Sequence sequence = Tweens::Sequence();
  sequence.Append(Linear(a, 1.0f, 1.0f))
      .AppendCallback([&] { log.push_back("middle"); })
      .Append(Linear(b, 1.0f, 1.0f).OnComplete([&] { log.push_back("b"); }));
  sequence.OnComplete([&] { log.push_back("sequence"); });
  // Killed before the first tick, so completing has to play the whole timeline, including the
  // callback between the tweens.
  sequence.Kill(true);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"middle", "b", "sequence"}));
}

TEST_F(TweenTest, KillCompletingAnEndlessLoopEndsTheCurrentLoop) {
  float value = 0.0f;
  Tween tween = Linear(value, 10.0f, 1.0f).SetLoops(-1);
  Tick(2.5f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  // An endless tween has no last loop to jump to. At 2.5 s it is halfway through its third loop,
  // and completing takes it to the end of that one.
  tween.Kill(true);
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    int loops;
    LoopType type;
    float atOneAndAQuarter;
    float atEnd;
  };
  // At 1.25 s the second loop is a quarter done: Restart is at 2.5 on the way up, Yoyo at 7.5 on
  // the way back. Yoyo therefore ends at 0 after an even number of loops and at 10 after an odd
  // one.
  const Case cases[] = {
      {2, LoopType::Restart, 2.5f, 10.0f},
      {2, LoopType::Yoyo, 7.5f, 0.0f},
      {3, LoopType::Yoyo, 7.5f, 10.0f},
  };
  for (const Case& c : cases) {
    float value = 0.0f;
    int completions = 0;
    Tween tween = Linear(value, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    Tick(1.25f);
    EXPECT_FLOAT_EQ(value, c.atOneAndAQuarter) << c.loops;
    // Stops 0.01 s before the last loop ends, to catch a completion that comes per loop or too
    // early.
    Tick(c.loops - 1.25f - 0.01f);
    EXPECT_EQ(completions, 0) << c.loops;
    Tick(0.01f);
    EXPECT_EQ(value, c.atEnd) << c.loops;
    EXPECT_EQ(completions, 1) << c.loops;
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, LoopingSequenceReplaysItsTimeline) {
  struct Case {
    LoopType type;
    float atThreeQuarters;
    int callbacksAtEnd;  // callbacks run only when played forwards
    float atEnd;
  };
  // Three loops of 0.5 s. At 0.75 s both types pass 0.5, one rising and one falling. Yoyo plays
  // only loops 1 and 3 forwards, hence two callbacks instead of three.
  for (Case c : {Case{LoopType::Restart, 0.5f, 3, 1.0f}, Case{LoopType::Yoyo, 0.5f, 2, 1.0f}}) {
    float value = 0.0f;
    int callbacks = 0;
    Sequence sequence = Tweens::Sequence();
    sequence.Append(Linear(value, 1.0f, 0.5f)).AppendCallback([&] { ++callbacks; });
    sequence.SetLoops(3, c.type);
    Tick(0.75f);
    EXPECT_FLOAT_EQ(value, c.atThreeQuarters);
    Tick(0.75f);
    EXPECT_EQ(callbacks, c.callbacksAtEnd);
    EXPECT_EQ(value, c.atEnd);
    EXPECT_FALSE(sequence.IsActive());
  }
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItEnds) {
  float value = 0.0f;
  Linear(value, 10.0f, 1.0f).SetDelay(0.5f);
  Tick(0.25f);
  EXPECT_EQ(value, 0.0f);
  value = 4.0f;  // written by someone else during the delay
  Tick(0.25f);
  // Half of the way from 4 to 10 is 7; a start value taken before the delay would give 5.
  Tick(0.5f);
  EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenTest, PauseHoldsATweenAndPlayResumesIt) {
  float value = 0.0f;
  Tween tween = Linear(value, 10.0f, 1.0f);
  Tick(0.25f);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  Tick(1.0f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  tween.Play();
  Tick(0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
  float created = 0.0f, killed = 0.0f;
  Tween second;
  Tweens::DelayedCall(0.1f, [&] { second = Linear(created, 1.0f, 1.0f); });
  // Declared before the callback that captures it by reference: the callback sees the handle
  // assigned further down, not the empty one.
  Tween victim;
  Tweens::DelayedCall(0.1f, [&] { victim.Kill(); });  // ticks before the victim, created after it
  victim = Linear(killed, 1.0f, 1.0f);
  Tick(0.1f);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(created, 0.0f) << "created during a tick, it starts at the next one";
  EXPECT_FALSE(victim.IsActive());
  Tick(0.1f);
  EXPECT_FLOAT_EQ(created, 0.1f);
  EXPECT_FLOAT_EQ(killed, 0.0f) << "killed before its first step";
  // The new call ticks after the older tween, which still takes its step from 0.1 to 0.2 before
  // KillAll stops it.
  Tweens::DelayedCall(0.0f, [] { Tweens::KillAll(); });
  Tick(0.1f);
  EXPECT_FALSE(second.IsActive());
  Tick(0.1f);
  EXPECT_FLOAT_EQ(created, 0.2f);
}

TEST_F(TweenTest, StaleHandlesNeverReachANewerTween) {
  Tween old = Tweens::DelayedCall(0.1f, [] {});
  Tick(0.1f);
  EXPECT_FALSE(old.IsActive());
  float value = 0.0f;
  Tween fresh = Linear(value, 1.0f, 1.0f);
  // Each of these calls would show if it reached the newer tween: a pause or a 5 s delay would
  // leave the value at 0, and a kill would end it.
  old.Pause();
  old.SetDelay(5.0f);
  old.Kill();
  Tween().Kill();
  Tick(0.5f);
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  Transform* a = GameObject::Create("A")->transform;
  Transform* b = GameObject::Create("B")->transform;
  Tweens::Scale(a, Vector3(2, 2, 2), 1.0f);
  Sequence sequence = Tweens::Sequence();
  sequence.Append(Tweens::Move(a, Vector3(5, 0, 0), 1.0f));
  Tween other = Tweens::Scale(b, Vector3(2, 2, 2), 1.0f);
  EXPECT_EQ(Tweens::Kill(a), 1) << "the tween inside the sequence is dropped, not counted";
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(Tweens::IsTweening(b));
  // The sequence outlives the tween it lost. Nothing had ticked before the kill, so a keeps its
  // initial scale and position.
  EXPECT_TRUE(sequence.IsActive());
  Tick(1.0f);
  EXPECT_EQ(a->LocalScale(), Vector3::One());
  EXPECT_EQ(a->LocalPosition(), Vector3::Zero());
  EXPECT_EQ(b->LocalScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, FactoriesAnimateTheirProperty) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform->SetLocalPosition(Vector3(10, 0, 0));
  GameObject* go = GameObject::Create("Popup");
  go->transform->SetParent(parent->transform, false);
  Image* image = go->AddComponent<Image>();
  Text* text = go->AddComponent<Text>();
  CanvasGroup* group = go->AddComponent<CanvasGroup>();
  image->SetFillAmount(0.0f);
  Tweens::Scale(go->transform, Vector3(0.4f, 0.4f, 0.4f), 0.5f);
  // The parent stands at x = 10, so world x = 12 becomes local x = 2.
  Tweens::Move(go->transform, Vector3(12, 3, 0), 0.5f);
  Tweens::Fade(image, 0.0f, 0.5f);
  Tweens::Fade(text, 0.25f, 0.5f);
  Tweens::Fade(group, 0.0f, 0.5f);
  Tweens::Fill(image, 1.5f, 0.5f);
  Tick(0.5f);
  EXPECT_EQ(go->transform->LocalScale(), Vector3(0.4f, 0.4f, 0.4f));
  EXPECT_NEAR(go->transform->LocalPosition().x, 2.0f, 1e-5f) << "a world position, not a local one";
  EXPECT_NEAR(go->transform->Position().y, 3.0f, 1e-5f);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_EQ(text->color.a, 0.25f);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(image->FillAmount(), 1.0f) << "the fill stays clamped";
}

TEST_F(TweenTest, FactoryWithoutTargetLogsAndReturnsAnEmptyHandle) {
  Tween tween = Tweens::Fill(nullptr, 1.0f, 1.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_TRUE(Logged("Tweens::Fill: no target"));
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStartedAndTweensThatStarted) {
  float a = 0.0f, late = 0.0f;
  Sequence sequence = Tweens::Sequence();
  sequence.Append(Linear(a, 1.0f, 1.0f));
  Tween started = Linear(late, 1.0f, 1.0f);
  Tick(0.5f);
  // Accepted, this would move the end from 1 s to 11 s, and the sequence would still be active
  // after the next tick.
  sequence.AppendInterval(10.0f);
  EXPECT_TRUE(Logged("cannot change a sequence that has started"));
  Tweens::Sequence().Append(started);
  EXPECT_TRUE(Logged("the tween has already started"));
  Tick(0.5f);
  EXPECT_FALSE(sequence.IsActive()) << "the refused interval did not lengthen it";
  EXPECT_EQ(late, 1.0f) << "the refused tween plays on by itself";
}
