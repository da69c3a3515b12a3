#pragma once
// Routine: a timed sequence written as a C++20 coroutine and owned by a component.
//
//   Routine Blink() { while (true) { light->enabled = !light->enabled; co_await Seconds(0.5f); } }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first co_await when started, then resumes in step 4
// of the frame in which its wait is over. It stops (its frame is destroyed, locals run their
// destructors) when its owner's object is deactivated, the owner is destroyed, or
// StopRoutine / StopAllRoutines is called.

#include <coroutine>
#include <functional>
#include <cstdint>
#include <exception>
#include <memory>

struct NextFrame {};
// Game time: stretches with the time scale and stands still at time scale 0.
struct Seconds { float seconds; };
// Unscaled time: runs while the time scale is 0, stops while the app is paused.
struct RealSeconds { float seconds; };
struct Until { std::function<bool()> predicate; };
struct While { std::function<bool()> predicate; };

class Routine {
 public:
  enum class Wait { None, NextFrame, GameTime, RealTime, Predicate, Child };

  struct promise_type {
    Wait wait = Wait::None;
    int frameSet = 0;  // a wait never ends in the frame it began
    double dueTime = 0.0;  // Time::time or Time::unscaledTime, by `wait`
    std::function<bool()> predicate;  // ready when it returns true
    std::coroutine_handle<promise_type> child;  // nested routine being awaited
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(Seconds s);
    std::suspend_always await_transform(RealSeconds s);
    std::suspend_always await_transform(Until u);
    std::suspend_always await_transform(While w);
    std::suspend_always await_transform(Routine&& nested);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Gives up ownership of the coroutine frame (to the scheduler).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Identifies a started routine so that it can be stopped; stale ids are ignored.
struct RoutineId {
  uint64_t value = 0;
  bool operator==(const RoutineId&) const = default;
};
