#pragma once
// Runs the routines of all components. An entry owns its coroutine frame; a frame is
// destroyed when the routine finishes, is stopped, or its owner dies or is deactivated.

#include <cstdint>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  ~RoutineScheduler() { Clear(); }

  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  // Resumes every routine whose wait is over. Routines started meanwhile wait for the next tick.
  void Tick();
  void Clear();
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    RoutineId id;
    Ref<Component> owner;
    const Component* ownerRaw;  // identity only, for StopAll; never dereferenced
    Routine::Handle handle;
    bool stopRequested = false;  // stopped from inside its own resumption
  };
  // Resumes the innermost awaited routine of `h` if ready; true when `h` itself finished.
  static bool Advance(Routine::Handle h);
  static bool Ready(const Routine::promise_type& p);
  static void DestroyChain(Routine::Handle h);
  // Destroys a finished frame, then rethrows what its body threw, if anything.
  static void Finish(Routine::Handle h);
  void StopEntry(Entry& e);

  std::vector<Entry> entries_;
  uint64_t lastId_ = 0;
  Routine::Handle running_;  // the entry being resumed; its frame must not be destroyed yet
};
