// The scenario commands and conditions of the store's review flow and of the remote values
// the update check reads.
#include "apps/redline/scenario_parse_internal.h"
#include "runtime/sandbox/store_review_sandbox.h"

namespace scenario::parse {
// review fail on|off | review latency SECONDS
Action Review(const Words& w, ScenarioRunner& runner) {
  if (w.size() == 3 && w[1] == "fail" && (w[2] == "on" || w[2] == "off")) {
    bool fail = w[2] == "on";
    return [fail, &runner] {
      runner.EnsureEngine();
      if (StoreReviewSandbox* review = StoreReviewSandbox::Current()) review->failRequests = fail;
      return Outcome{};
    };
  }
  if (w.size() == 3 && w[1] == "latency") {
    double seconds = ParseSeconds(w[2]);
    return [seconds, &runner] {
      runner.EnsureEngine();
      if (StoreReviewSandbox* review = StoreReviewSandbox::Current()) review->latency = seconds;
      return Outcome{};
    };
  }
  Bad("expected: review fail on|off | review latency SECONDS");
}

// review requests|launches|finished OP N: the review flows asked for, launched and
// finished in this run of the app.
Check CompileReview(const Words& w, size_t i, ScenarioRunner& runner) {
  if (w.size() != i + 4 || (w[i + 1] != "requests" && w[i + 1] != "launches" && w[i + 1] != "finished"))
    Bad("expected: review requests|launches|finished OP N");
  std::string what = w[i + 1];
  Op op = ParseOp(w[i + 2]);
  Value want(static_cast<int>(ParseWhole(w[i + 3], "a count", 0, kMaxInt)));
  std::string subject = Join(w, i);
  return [=]() -> Outcome {
    StoreReviewSandbox* review = StoreReviewSandbox::Current();
    int got = !review ? 0 : what == "requests" ? review->Requests() : what == "launches" ? review->Launches() : review->Finished();
    if (Compare(Value(got), op, want)) return {};
    return Fail("expected " + subject + " got " + std::to_string(got));
  };
}
}  // namespace scenario::parse
