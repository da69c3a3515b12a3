/*
 * Runs coroutines step by step on behalf of the components that own them. Start runs a routine up
 * to its first wait; Tick then resumes it through Advance once Ready says the wait is over,
 * working down to the innermost awaited child. Stopped or finished entries are emptied first and
 * erased at the end of Tick, so that indices stay valid during its loop.
 */
#include "runtime/core/routine_scheduler.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

void LogHookException(Component* c, const char* hook, const char* what);

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  RoutineId id{++lastId_};
  entries_.push_back({id, owner, owner, h});
  // Start can be called from inside a routine being resumed, so the outer handle is kept and put
  // back.
  Routine::Handle outer = running_;
  running_ = h;
  // Runs synchronously up to its first wait.
  try {
    h.resume();
  } catch (...) {
    running_ = outer;
    throw;
  }
  running_ = outer;
  // The entry is found again by id because the routine's first step may have started others and
  // moved entries_.
  for (auto& e : entries_) {
    if (e.id != id) continue;
    if (h.done() || e.stopRequested) {
      // Emptied before Finish, which may rethrow the body's exception out of Start.
      e.handle = {};
      if (h.done()) Finish(h);
      else DestroyChain(h);
    }
    break;
  }
  return id;
}

void RoutineScheduler::StopEntry(Entry& e) {
  if (!e.handle) return;
  if (e.handle == running_) {
    // A frame cannot be destroyed while its own code runs; Start or Tick does it once the routine
    // has suspended.
    e.stopRequested = true;
    return;
  }
  DestroyChain(e.handle);
  e.handle = {};
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id) StopEntry(e);
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.ownerRaw == owner) StopEntry(e);
}

bool RoutineScheduler::Ready(const Routine::promise_type& p) {
  if (Time::frameCount <= p.frameSet) return false;
  switch (p.wait) {
    case Routine::Wait::None:
    case Routine::Wait::NextFrame: return true;
    // The 1e-9 allows for rounding in the sum that made dueTime.
    case Routine::Wait::GameTime: return static_cast<double>(Time::time) >= p.dueTime - 1e-9;
    case Routine::Wait::RealTime: return static_cast<double>(Time::unscaledTime) >= p.dueTime - 1e-9;
    case Routine::Wait::Predicate: return p.predicate() == p.predicateEnds;
    case Routine::Wait::Child: return false;
  }
  return false;
}

bool RoutineScheduler::Advance(Routine::Handle h) {
  auto& p = h.promise();
  if (p.wait == Routine::Wait::Child) {
    if (!Advance(p.child)) return false;
    // The awaited routine finished: its parent continues in the same tick.
    Routine::Handle child = p.child;
    // Unlinked before Finish destroys the child, so that DestroyChain on the parent cannot destroy
    // it again if Finish throws.
    p.child = {};
    p.wait = Routine::Wait::None;
    Finish(child);
  } else if (!Ready(p)) {
    return false;
  }
  // Cleared before the resume, because the body records its next wait while it runs.
  p.wait = Routine::Wait::None;
  p.predicate = {};
  h.resume();
  return h.done();
}

void RoutineScheduler::Tick() {
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Copy what is needed: resuming may start routines, which can reallocate entries_.
    Routine::Handle h = entries_[i].handle;
    if (!h) continue;
    Component* owner = entries_[i].owner.Get();
    if (!owner || !owner->gameObject->activeInHierarchy()) {
      DestroyChain(h);
      entries_[i].handle = {};
      continue;
    }
    RoutineId id = entries_[i].id;
    bool done = false;
    running_ = h;
    try {
      done = Advance(h);
    } catch (const AssetError&) {
      running_ = {};
      entries_[i].handle = {};
      DestroyChain(h);
      throw;
    } catch (const std::exception& e) {
      running_ = {};
      entries_[i].handle = {};
      DestroyChain(h);
      LogHookException(owner, "routine", e.what());
      continue;
    }
    running_ = {};
    Entry& entry = entries_[i];
    if (entry.id != id) continue;
    if (done || entry.stopRequested) {
      entry.handle = {};
      if (done) Finish(h);
      else DestroyChain(h);
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_)
    if (e.handle) DestroyChain(e.handle);
  entries_.clear();
}

void RoutineScheduler::DestroyChain(Routine::Handle h) {
  if (!h) return;
  Routine::Handle child = h.promise().child;
  h.promise().child = {};
  if (child) DestroyChain(child);
  h.destroy();
}

void RoutineScheduler::Finish(Routine::Handle h) {
  // The error lives in the promise, which goes with the frame, so it is copied out first.
  std::exception_ptr err = h.promise().error;
  DestroyChain(h);
  if (err) std::rethrow_exception(err);
}
