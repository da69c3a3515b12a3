/*
 * Simulates the review flow with one list of pending answers shared by requests and launches, each
 * carrying its due time. Tick advances the clock and posts due answers to the engine, so callbacks
 * do not run inside the tick.
 */
#include "runtime/sandbox/store_review_sandbox.h"

#include "platform/services.h"
#include "runtime/core/engine.h"

namespace {
std::unique_ptr<StoreReviewSandbox> current;
}

void StoreReviewSandbox::Install() {
  current = std::make_unique<StoreReviewSandbox>();
  Services::SetStoreReview(current.get());
  Engine::Current().AddServiceTicker([](double realDt) {
    if (current) current->Tick(realDt);
  });
}

void StoreReviewSandbox::Uninstall() {
  Services::SetStoreReview(nullptr);
  current.reset();
}

StoreReviewSandbox* StoreReviewSandbox::Current() { return current.get(); }

void StoreReviewSandbox::RequestReviewFlow(std::function<void(std::shared_ptr<ReviewInfo>, const std::string&)> done) {
  int number = ++requests_;
  // The outcome is fixed when the request is made: changing failRequests during the wait does not
  // alter it. Numbers start at 1, and failed requests use one up too.
  bool fail = failRequests;
  pending_.push_back({now_ + latency, [done = std::move(done), number, fail] {
                        if (fail) done(nullptr, "Review flow request failed: the store is not reachable");
                        else done(std::make_shared<ReviewInfo>(ReviewInfo{number}), "");
                      }});
}

void StoreReviewSandbox::LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, std::function<void()> done) {
  ++launches_;
  pending_.push_back({now_ + flowSeconds, [this, done = std::move(done)] {
                        // Counted when the posted answer runs, just before the caller hears of it,
                        // so Finished trails Launches while a flow is open.
                        ++finished_;
                        done();
                      }});
}

void StoreReviewSandbox::Tick(double realDt) {
  now_ += realDt;
  for (size_t i = 0; i < pending_.size();) {
    // The tolerance absorbs rounding: ten ticks of 0.1 add up to slightly less than 1.0, yet an
    // answer due at 1.0 still goes out on the tenth.
    if (pending_[i].due > now_ + 1e-9) {
      ++i;
      continue;
    }
    auto answer = std::move(pending_[i].answer);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    // Answers reach the game on the main thread, as the real service's do.
    Engine::Current().Post(std::move(answer));
  }
}
