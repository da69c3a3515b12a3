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
#include <cstddef>
#include <functional>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

struct NextFrame {};
// Game time: stretches with the time scale and stands still at time scale 0.
struct Seconds { float seconds; };
// Unscaled time: runs while the time scale is 0, stops while the app is paused.
struct RealSeconds { float seconds; };
// The condition of an Until or While wait, called once a frame while the routine waits.
//
// GCC 12 destroys the temporaries of a co_await expression twice, so the awaitable and every
// temporary in its expression must be trivially destructible. A condition is therefore never
// owned here: a named callable (a local of the routine, which lives in its frame for as long
// as the routine waits) is referred to, and a temporary is accepted only when it is trivially
// copyable and destructible (captures of pointers, references and numbers), and is then kept
// by value. A condition that owns memory (captures a std::string, a std::function, a
// container) must be named:
//
//   auto shown = [this, text] { return label->text == text; };
//   co_await Until{shown};
class RoutinePredicate {
 public:
  RoutinePredicate() = default;
  template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, RoutinePredicate>)
  RoutinePredicate(F&& condition) {  // NOLINT: converts, so that Until{lambda} reads naturally
    using Callable = std::remove_reference_t<F>;
    static_assert(std::is_convertible_v<std::invoke_result_t<Callable&>, bool>, "a wait condition returns bool");
    if constexpr (std::is_lvalue_reference_v<F>) {
      named_ = const_cast<void*>(static_cast<const volatile void*>(std::addressof(condition)));
      call_ = [](const RoutinePredicate& p) -> bool { return (*static_cast<Callable*>(p.named_))(); };
    } else {
      static_assert(std::is_trivially_copyable_v<Callable> && std::is_trivially_destructible_v<Callable>,
                    "a wait condition that owns memory must be a named local of the routine (see routine.h)");
      static_assert(sizeof(Callable) <= kRoom && alignof(Callable) <= alignof(std::max_align_t),
                    "a temporary wait condition captures at most four pointers; name a larger one");
      ::new (static_cast<void*>(inline_)) Callable(std::move(condition));
      call_ = [](const RoutinePredicate& p) -> bool {
        return (*std::launder(reinterpret_cast<Callable*>(const_cast<unsigned char*>(p.inline_))))();
      };
    }
  }

  bool operator()() const { return call_(*this); }
  explicit operator bool() const { return call_ != nullptr; }

 private:
  static constexpr size_t kRoom = 4 * sizeof(void*);
  bool (*call_)(const RoutinePredicate&) = nullptr;
  void* named_ = nullptr;  // the named callable, when referred to
  alignas(std::max_align_t) unsigned char inline_[kRoom] = {};  // the temporary callable, when kept
};

struct Until { RoutinePredicate predicate; };
struct While { RoutinePredicate predicate; };
static_assert(std::is_trivially_destructible_v<Until> && std::is_trivially_destructible_v<While>,
              "co_await operands must be trivially destructible under GCC 12");

class Routine {
 public:
  enum class Wait { None, NextFrame, GameTime, RealTime, Predicate, Child };

  struct promise_type {
    Wait wait = Wait::None;
    int frameSet = 0;  // a wait never ends in the frame it began
    double dueTime = 0.0;  // Time::time or Time::unscaledTime, by `wait`
    RoutinePredicate predicate;  // ready when it returns `predicateEnds`
    bool predicateEnds = true;  // true for Until, false for While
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
