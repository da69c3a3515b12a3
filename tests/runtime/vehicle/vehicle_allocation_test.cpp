// Steady driving allocates nothing: a counting replacement of the global operator new
// watches a stretch of frames of a car on the endless road among traffic.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include "platform/driving_template.h"
#include "tests/support/driving_fixture.h"

#if !defined(__SANITIZE_ADDRESS__)
// The replacement pair below is malloc and free underneath; GCC cannot see that through
// the replaced operators and flags each delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
class VehicleAllocationTest : public DrivingFixture {};
}  // namespace

TEST_F(VehicleAllocationTest, SteadyDrivingAmongTrafficAllocatesNothingPerFrame) {
  StartScene(std::string(kChaseCamera) + ", " + TrafficObject(true, 30, "[-6, -2, 2]") +
             R"(, {"name": "HUD", "children": [{"name": "Gas", "components": [{"type": "PedalButton", "role": "Gas"}]}]})");
  VehicleController* car = SpawnCar("car_sedan", {6, 0.6f, 0});  // a lane of its own
  GameObject::Find("HUD/Gas")->GetComponent<PedalButton>()->OnPress();
  Seconds(10);  // warm up: every pool and scratch list has its size
  long before = allocations.load();
  Seconds(20);
  long during = allocations.load() - before;
  EXPECT_GT(car->Speed(), 150.0f);
  EXPECT_EQ(during, 0) << "allocations in 1200 frames";
}
#endif
