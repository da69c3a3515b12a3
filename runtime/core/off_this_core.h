#pragma once

#include <concepts>
#include <functional>
#include <utility>

// Linux places a thread it starts on the core of the thread that starts it, where it often
// runs first: the starting thread then waits, runnable but off its core, until the new one
// blocks or a scheduler tick moves one of them (1 to 5 ms on a virtual machine whose other
// cores sleep). A helper thread of the engine's making therefore steps off its starter's core
// before anything else, and the two run side by side from their first microsecond.

// The core the calling thread runs on, or -1 where that cannot be known.
int CurrentCore();

// Moves the calling thread to another core it may run on when it is on `core`, then allows
// it every core it was allowed before. Does nothing where it is alone on `core`.
void LeaveCore(int core);

// `body` as a thread's body that first leaves the core of the thread calling this. Invocable
// with exactly what `body` is, so that std::jthread still hands a stop token to a body that
// takes one.
template <typename F>
auto OffThisCore(F body) {
  return [core = CurrentCore(), body = std::move(body)]<typename... Args>(Args&&... args) mutable -> decltype(auto)
           requires std::invocable<F&, Args...>
  {
    LeaveCore(core);
    return std::invoke(body, std::forward<Args>(args)...);
  };
}
