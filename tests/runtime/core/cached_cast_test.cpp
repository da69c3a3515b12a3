#include <gtest/gtest.h>
#include <thread>
#include "platform/engine/cached_cast.h"

// A remembered cast answers as dynamic_cast does for every object of a type, also where the
// target lies at an offset within the object (a second base), on another thread, and for an
// object in the middle of its destruction, when its vtable is its base's.
namespace {
struct Other {
  virtual ~Other() = default;
  int pad[5] = {};
};
struct Base {
  virtual ~Base();
};
struct Leaf : Base {};
struct Mixed : Other, Base {};  // Base sits after Other: casts between them move the pointer
struct Deeper : Mixed {};

struct SeenInDestructor {
  bool seen = false;
  Other* cached = nullptr;
  Other* dynamic = nullptr;
} seenInDestructor;

Base::~Base() { seenInDestructor = {true, CachedCast<Other>(this), dynamic_cast<Other*>(this)}; }
}  // namespace

TEST(CachedCastTest, AnswersAsDynamicCastForEveryObjectOfAType) {
  Leaf leaf1, leaf2;
  Mixed mixed1, mixed2;
  Deeper deeper;
  Base* all[] = {&leaf1, &mixed1, &deeper, &leaf2, &mixed2, &deeper, nullptr};
  for (int round = 0; round < 2; ++round)
    for (Base* b : all) {
      EXPECT_EQ(CachedCast<Other>(b), dynamic_cast<Other*>(b));
      EXPECT_EQ(CachedCast<Mixed>(b), dynamic_cast<Mixed*>(b));
      EXPECT_EQ(CachedCast<const Leaf>(static_cast<const Base*>(b)), dynamic_cast<const Leaf*>(b));
    }
  std::thread([&] { EXPECT_EQ(CachedCast<Other>(static_cast<Base*>(&mixed1)), static_cast<Other*>(&mixed1)); }).join();
}

TEST(CachedCastTest, AnObjectBeingDestroyedCastsAsItsBase) {
  {
    Mixed m;
    ASSERT_NE(CachedCast<Other>(static_cast<Base*>(&m)), nullptr);  // a Mixed's answer is remembered
  }
  ASSERT_TRUE(seenInDestructor.seen);
  EXPECT_EQ(seenInDestructor.cached, seenInDestructor.dynamic);
  EXPECT_EQ(seenInDestructor.cached, nullptr);
}
