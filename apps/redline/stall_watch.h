#pragma once
// StallWatch: the stretches of a session in which a run is on, the car has health left and
// it moves at less than kSlowSpeed. A stretch ends when the car is fast again, when the run
// ends or when the scene changes; the watch keeps the longest.

struct Stall {
  double start = 0;     // simulated s since launch
  double seconds = 0;   // how long it lasted
};

class StallWatch {
 public:
  static constexpr float kSlowSpeed = 5.0f;  // km/h, either way

  // One frame of `frameSeconds`, from `now`; `slow` is whether it belongs to a stretch.
  void Frame(double now, double frameSeconds, bool slow);
  // Ends the running stretch (a new scene or run).
  void Break() { current_ = {}; }
  const Stall& Longest() const { return longest_; }

 private:
  Stall current_;
  Stall longest_;
};
