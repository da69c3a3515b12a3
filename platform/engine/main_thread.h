#pragma once
// The only way a callback from another thread reaches game code: it is queued here and run
// on the main thread at the start of the next frame's update.

#include <functional>

class MainThread {
 public:
  // Safe from any thread.
  static void Post(std::function<void()> action);
};
