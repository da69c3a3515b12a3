#pragma once
// CallbackThread: one worker thread that runs what it is handed while the caller waits, as an
// SDK's callbacks run on the SDK's own thread. Made once and reused: starting a thread for each
// callback cost the frame that ran it 0.15 ms. Its work happens-before the hand-over returns,
// so runs stay deterministic.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

class CallbackThread {
 public:
  CallbackThread() = default;
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  // Starts the thread now, so that its start is paid before the first hand-over. Throws
  // std::system_error where no thread can be had.
  void Start();
  // Runs `work` on the thread, starting it first if need be, and returns when it has run.
  // `work` must not throw; it may hand nothing over itself.
  void RunAndWait(const std::function<void()>& work);

 private:
  void Loop(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any handed_;
  std::condition_variable_any done_;
  const std::function<void()>* work_ = nullptr;  // set by the caller, cleared by the thread
  std::jthread thread_;  // last, so that it is stopped and joined before the rest goes
};
