/*
 * Forwards each building step to the shared TweenRunner, which keeps the timeline; the Sequence
 * itself serves only as a handle. Returning *this lets calls be chained, and their order matters
 * because Append and Join place a tween relative to earlier ones.
 */
#include "platform/engine/sequence.h"

#include "runtime/tween/tween_runner.h"

Sequence& Sequence::Append(Tween tween) {
  TweenRunner::Instance().Add(*this, tween, TweenRunner::Placement::Append, 0.0f);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  TweenRunner::Instance().Add(*this, tween, TweenRunner::Placement::Join, 0.0f);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  TweenRunner::Instance().Add(*this, tween, TweenRunner::Placement::Insert, atSeconds);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenRunner::Instance().AddInterval(*this, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // With append true the runner ignores the time argument.
  TweenRunner::Instance().AddCallback(*this, std::move(callback), true, 0.0f);
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  TweenRunner::Instance().AddCallback(*this, std::move(callback), false, atSeconds);
  return *this;
}
