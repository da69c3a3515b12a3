/*
 * Runs two callback-based store calls as one routine: each callback writes to shared state, which
 * the routine polls once a frame before going on. Without a store service, or without usable
 * review information, it ends there.
 */
#include "menus/review_manger.h"

#include <string>
#include "platform/services.h"

void ReviewManger::Start() { StartRoutine(RequestReview()); }

Routine ReviewManger::RequestReview() {
  StoreReview* review = Services::GetStoreReview();
  if (!review) co_return;
  struct Answer {
    bool done = false;
    std::shared_ptr<ReviewInfo> info;
    std::string error;
  };
  // Shared ownership keeps the answer valid for a callback that arrives after the routine has
  // gone.
  auto answer = std::make_shared<Answer>();
  review->RequestReviewFlow([answer](std::shared_ptr<ReviewInfo> info, const std::string& error) {
    answer->done = true;
    answer->info = std::move(info);
    answer->error = error;
  });
  while (!answer->done) co_await NextFrame();
  if (!answer->error.empty() || !answer->info) co_return;
  info_ = answer->info;
  auto finished = std::make_shared<bool>(false);
  review->LaunchReviewFlow(info_, [finished] { *finished = true; });
  while (!*finished) co_await NextFrame();
  info_.reset();
}
