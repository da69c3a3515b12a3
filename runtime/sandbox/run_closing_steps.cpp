/*
 * Queues the reward, if any, and the close, then runs them synchronously; Reordered with duplicate
 * gives close, close, reward, reward.
 */
#include "runtime/sandbox/run_closing_steps.h"

#include <algorithm>
#include <vector>

void RunClosingSteps(const AdBehaviour& b, std::function<void()> reward, std::function<void()> close) {
  std::vector<std::function<void()>> steps;
  if (reward) steps.push_back(std::move(reward));
  steps.push_back(std::move(close));
  if (b.order == DeliveryOrder::Reordered) std::reverse(steps.begin(), steps.end());
  for (auto& step : steps) {
    step();
    if (b.duplicate) step();
  }
}
