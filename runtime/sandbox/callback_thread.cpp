#include "runtime/sandbox/callback_thread.h"

void CallbackThread::Start() {
  if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Loop(stop); });
}

void CallbackThread::RunAndWait(const std::function<void()>& work) {
  Start();
  std::unique_lock lock(mutex_);
  work_ = &work;
  handed_.notify_one();
  done_.wait(lock, [this] { return work_ == nullptr; });
}

void CallbackThread::Loop(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (handed_.wait(lock, stop, [this] { return work_ != nullptr; })) {
    // Unlocked while it runs, so that the work may queue more for a later hand-over.
    const std::function<void()>* work = work_;
    lock.unlock();
    (*work)();
    lock.lock();
    work_ = nullptr;
    done_.notify_one();
  }
}
