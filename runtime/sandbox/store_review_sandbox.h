#pragma once
// StoreReviewSandbox: the store's in-app review flow, recorded. A request answers after
// `latency` real seconds with the information, or with an error while `failRequests` is
// set; a launched flow finishes after `flowSeconds`. Install puts a fresh one in the
// service locator and ties it to the engine's service ticker; Current reaches it.

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/store_review.h"

class StoreReviewSandbox : public StoreReview {
 public:
  static void Install();
  static void Uninstall();
  static StoreReviewSandbox* Current();

  void RequestReviewFlow(std::function<void(std::shared_ptr<ReviewInfo>, const std::string&)> done) override;
  void LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, std::function<void()> done) override;
  void Tick(double realDt);

  bool failRequests = false;
  double latency = 0.2;
  double flowSeconds = 1.0;
  int Requests() const { return requests_; }
  int Launches() const { return launches_; }
  int Finished() const { return finished_; }

 private:
  struct Pending {
    double due;
    std::function<void()> answer;
  };
  std::vector<Pending> pending_;
  double now_ = 0;
  int requests_ = 0, launches_ = 0, finished_ = 0;
};
