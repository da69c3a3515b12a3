#pragma once
// LampShow: the fortune wheel's lamp sequences, advanced once a frame by the wheel. Being
// plain state rather than timed sequences, switching between the idle show and the
// spinning show makes nothing new, so a spin allocates nothing.
//
// Idle: every 0.2 s the even and odd lamps swap lit and unlit; after a number of blinks
// drawn from 10 to 29 (a new draw at each blink) one lamp runs once round the ring (0.05 s
// lit, then one frame dark, lamp by lamp) and the blinking starts over.
// Spinning: three chasers from lamps 0, 10 and 20; each waits 0.05 s, lights its lamp and
// the next for 0.1 s and moves on by two, back to lamp 0 at the end of the ring.

#include <array>

class LampShow {
 public:
  enum class Mode { Off, Idle, Spinning };

  // Starts `mode` from its beginning; the caller has set every lamp unlit.
  void Start(Mode mode);
  Mode Current() const { return mode_; }
  // `dt`: the frame's game time (s). `lamps`: the ring's size. `blinks`: the idle show's
  // counter, which the wheel keeps. `draw()`: an integer from 10 to 29. `set(i, lit)`.
  template <class Draw, class Set>
  void Advance(float dt, int lamps, int& blinks, Draw&& draw, Set&& set);

 private:
  struct Chaser {
    int lamp = 0;
    bool lit = false;
    float waited = 0.0f;
  };
  static constexpr float kBlink = 0.2f, kRunnerLit = 0.05f, kChaseDark = 0.05f, kChaseLit = 0.1f;
  template <class Set>
  void Chase(Chaser& c, float dt, int lamps, Set& set);

  Mode mode_ = Mode::Off;
  float waited_ = 0.0f;
  bool evenLit_ = false;  // which half the next blink lights: the odd lamps first
  int runner_ = -1;      // the lamp running round the ring, -1 while blinking
  bool runnerLit_ = false;
  std::array<Chaser, 3> chasers_{};
};

template <class Draw, class Set>
void LampShow::Advance(float dt, int lamps, int& blinks, Draw&& draw, Set&& set) {
  if (mode_ == Mode::Spinning) {
    for (Chaser& c : chasers_) Chase(c, dt, lamps, set);
    return;
  }
  if (mode_ != Mode::Idle) return;
  waited_ += dt;
  if (runner_ < 0) {
    if (waited_ < kBlink) return;
    waited_ = 0.0f;
    ++blinks;
    for (int i = 0; i < lamps; ++i) set(i, (i % 2 == 0) == evenLit_);
    if (blinks < draw()) {
      evenLit_ = !evenLit_;
      return;
    }
    runner_ = 0;
    runnerLit_ = false;
  }
  if (runner_ >= lamps) {  // once round: blink again
    blinks = 0;
    evenLit_ = false;
    runner_ = -1;
    waited_ = 0.0f;
    return;
  }
  if (!runnerLit_) {
    set(runner_, true);
    runnerLit_ = true;
    waited_ = 0.0f;
  } else if (waited_ >= kRunnerLit) {
    set(runner_, false);  // dark for the rest of this frame, the next lamp lights in the next
    runnerLit_ = false;
    ++runner_;
  }
}

template <class Set>
void LampShow::Chase(Chaser& c, float dt, int lamps, Set& set) {
  c.waited += dt;
  if (c.waited < (c.lit ? kChaseLit : kChaseDark)) return;
  c.waited = 0.0f;
  if (c.lit) {
    set(c.lamp, false);
    set(c.lamp + 1, false);
    c.lamp += 2;
    c.lit = false;
  } else if (c.lamp < lamps - 1) {
    set(c.lamp, true);
    set(c.lamp + 1, true);
    c.lit = true;
  } else {
    c.lamp = 0;
  }
}
