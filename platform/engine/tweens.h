#pragma once
// The factories and global controls of the tween layer. A factory given no target (or no
// getter or setter) logs an error and returns a handle that names no tween.

#include <functional>
#include "platform/engine/math.h"
#include "platform/engine/sequence.h"
#include "platform/engine/tween.h"

class Object;
class Transform;
class Image;
class CanvasGroup;
class Text;

class Tweens {
 public:
  // Calls `callback` after `delay` seconds (game time unless SetUpdate(true)).
  static Tween DelayedCall(float delay, std::function<void()> callback);
  // Tweens the value behind getter/setter from what the getter reads at the start to `end`.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  // Local scale, world position and local position of a transform.
  static Tween Scale(Transform* target, Vector3 end, float duration);
  static Tween Move(Transform* target, Vector3 end, float duration);
  static Tween LocalMove(Transform* target, Vector3 end, float duration);
  // The colour's alpha of an image or a text, or a canvas group's alpha.
  static Tween Fade(Image* target, float alpha, float duration);
  static Tween Fade(Text* target, float alpha, float duration);
  static Tween Fade(CanvasGroup* target, float alpha, float duration);
  static Tween Fill(Image* target, float fill, float duration);
  static ::Sequence Sequence();

  // Kills the tweens whose target is `target` (as Tween::Kill does); returns how many.
  // Tweens on it inside a sequence are dropped from the sequence.
  static int Kill(Object* target, bool complete = false);
  static void KillAll(bool complete = false);
  // Whether some active tween, inside a sequence or not, has `target`.
  static bool IsTweening(Object* target);
};
