/*
 * Turns a co_await in a routine body into a wait recorded in its promise, and manages ownership of
 * the coroutine frame. The await_transform overloads suspend unconditionally, so whoever resumes
 * the frame must first read the recorded wait to decide whether it is over.
 */
#include "platform/engine/routine.h"

#include "platform/engine/time.h"

namespace {
void SetWait(Routine::promise_type& p, Routine::Wait w) {
  p.wait = w;
  // The scheduler compares this stamp with the current frame, so a wait cannot end in the frame
  // that set it.
  p.frameSet = Time::frameCount;
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  SetWait(*this, Wait::NextFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
  SetWait(*this, Wait::GameTime);
  dueTime = static_cast<double>(Time::time) + static_cast<double>(s.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
  SetWait(*this, Wait::RealTime);
  dueTime = static_cast<double>(Time::unscaledTime) + static_cast<double>(s.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
  SetWait(*this, Wait::Predicate);
  predicate = u.predicate;
  // Until ends when the predicate gives true, While when it gives false.
  predicateEnds = true;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(While w) {
  SetWait(*this, Wait::Predicate);
  predicate = w.predicate;
  predicateEnds = false;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
  SetWait(*this, Wait::Child);
  // Release hands the frame over, so the destructor of nested does not destroy it.
  child = nested.Release();
  return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}
