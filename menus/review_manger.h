#pragma once
// ReviewManger: runs the store's in-app review flow once when first active: request a flow,
// and unless that reports an error, launch it with the information obtained.

#include <memory>
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "platform/store_review.h"

class ReviewManger : public Component {
 public:
  void Start() override;
  Routine RequestReview();

  static void describe(TypeBuilder<ReviewManger>& t) {}

 private:
  std::shared_ptr<ReviewInfo> info_;
};
