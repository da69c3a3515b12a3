#pragma once
// The app store's in-app review flow, as the game calls it: request a flow, which answers
// with the review information or an error, then launch the flow with that information.
// Answers arrive on the main thread.

#include <functional>
#include <memory>
#include <string>

// What a successful request hands over; only the service reads it.
struct ReviewInfo {
  int requestNumber = 0;
};

class StoreReview {
 public:
  virtual ~StoreReview() = default;
  // `done` gets the information, or null and a one-line error.
  virtual void RequestReviewFlow(std::function<void(std::shared_ptr<ReviewInfo> info, const std::string& error)> done) = 0;
  // `done` runs once the flow has finished (the player rated or dismissed it).
  virtual void LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, std::function<void()> done) = 0;
};
