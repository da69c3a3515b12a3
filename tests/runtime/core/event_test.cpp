/*
 * Checks that an event's listeners may be added or removed while it is being raised, and that
 * raising it with none is harmless.
 */
#include <gtest/gtest.h>
#include <vector>
#include "platform/engine/event.h"

TEST(EventTest, ListenerMayUnsubscribeWhileRaised) {
  Event<int> e;
  std::vector<int> seen;
  // Declared ahead of Add because the listener captures it by reference and reads it only when
  // raised.
  ListenerId self;
  self = e.Add([&](int v) {
    seen.push_back(v);
    e.Remove(self);
  });
  e.Add([&](int v) { seen.push_back(v * 10); });
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(EventTest, ListenerAddedDuringRaiseWaitsForTheNextRaise) {
  Event<> e;
  int late = 0;
  // Each raise adds one more inner listener; the second raise runs just the one added by the
  // first, so late is 1.
  e.Add([&] { e.Add([&] { ++late; }); });
  e.Invoke();
  EXPECT_EQ(late, 0);
  e.Invoke();
  EXPECT_EQ(late, 1);
}

TEST(EventTest, RaisingWithoutListenersDoesNothing) {
  Event<> e;
  e.Invoke();
  EXPECT_FALSE(e.HasListeners());
}
