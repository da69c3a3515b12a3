#pragma once
// TweenTrack: the value a tween animates, read once at the tween's start and written at
// each step.

#include <functional>
#include <utility>

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Reads the start value.
  virtual void Capture() = 0;
  // `eased` 0 writes the start value, 1 exactly the end value; values outside 0..1 overshoot.
  virtual void Apply(float eased) = 0;
};

// T needs T + T, T - T and T * float.
template <class T>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}

  void Capture() override { start_ = get_(); }
  // Writing `end_` itself at 1 keeps the end exact, which start + (end - start) is not in floats.
  void Apply(float eased) override { set_(eased == 1.0f ? end_ : start_ + (end_ - start_) * eased); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_{};
  T end_;
};
