/*
 * Draws a random curve and travel distance, then lets a coroutine move the strip frame by frame
 * until time runs out and RewardPlayer is called. That call carries no argument, so the drawn
 * number affects only the distance.
 */
#include "rewards/animation_list.h"

#include <cmath>
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "rewards/spin_curve.h"
#include "rewards/spin_manager.h"

// Each frame's offset is taken from this resting place, so rounding errors don't build up.
void AnimationList::Awake() { startPosition = transform->LocalPosition(); }

void AnimationList::StartSpin() {
  if (!animCurves.empty()) animCurve = animCurves[static_cast<size_t>(Random::Range(0, static_cast<int>(animCurves.size())))];
  SpinManager* manager = SpinManager::Instance();
  if (manager && manager->Backbtn) manager->Backbtn->SetActive(false);
  int tiles = manager ? static_cast<int>(manager->rewarItem.size()) : 8;
  // The max keeps the range non-empty when the manager lists no tiles.
  int r = Random::Range(0, std::max(1, tiles));
  float unit = manager ? manager->unitXSize : 7.5f;
  int laps = manager ? manager->speed : 1;
  // With lap 60, unit 7.5, one lap and r = 3: 60 + 12.5 * 3 = 97.5.
  float val = tileSizeX * static_cast<float>(laps) + (unit + 5.0f) * static_cast<float>(r);
  StartRoutine(SpinNow(val, kDuration, static_cast<float>(r)));
}

Routine AnimationList::SpinNow(float val, float animDur, float delayBeforeAnim) {
  float t = 0.0f;
  while (t < animDur) {
    float x = val * SpinCurve(animCurve, t / animDur);
    // 97.5 wraps to 37.5; floor also brings a negative x into the lap, -3 becoming 57.
    float wrapped = tileSizeX > 0.0f ? x - tileSizeX * std::floor(x / tileSizeX) : 0.0f;
    newPosition = std::clamp(wrapped, 0.0f, tileSizeX);
    transform->SetLocalPosition(startPosition + Vector3(-1.0f, 0.0f, 0.0f) * newPosition);
    t += Time::deltaTime;
    co_await NextFrame();
  }
  // Fetched again because many frames have passed since StartSpin.
  if (SpinManager* manager = SpinManager::Instance()) manager->RewardPlayer();
}

void AnimationList::describe(TypeBuilder<AnimationList>& t) {
  using A = AnimationList;
  t.field("animCurves", &A::animCurves, EaseNames())
      .field("animCurve", &A::animCurve, EaseNames())
      .field("tileSizeX", &A::tileSizeX)
      .field("startPosition", &A::startPosition)
      .field("newPosition", &A::newPosition)
      .op("StartSpin", &A::StartSpin);
}
