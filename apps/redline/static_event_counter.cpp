/*
 * Subscribes a counting callback to each known static event and keeps the functions that undo it;
 * Detach runs those and drops the counts.
 */
#include "apps/redline/static_event_counter.h"

#include "apps/redline/game_static_events.h"

bool StaticEventCounter::Known(const std::string& name) {
  for (const GameStaticEvent& e : GameStaticEvents())
    if (e.name == name) return true;
  return false;
}

std::string StaticEventCounter::KnownNames() {
  std::string list;
  for (const GameStaticEvent& e : GameStaticEvents()) list += (list.empty() ? "" : ", ") + e.name;
  return list;
}

void StaticEventCounter::Attach() {
  // Without this, a second Attach would leave two callbacks per event and count each raise twice.
  Detach();
  for (const GameStaticEvent& e : GameStaticEvents()) {
    counts_[e.name] = 0;
    unsubscribe_.push_back(e.subscribe([this, n = e.name] { ++counts_[n]; }));
  }
}

void StaticEventCounter::Detach() {
  for (auto& remove : unsubscribe_) remove();
  unsubscribe_.clear();
  counts_.clear();
}

int StaticEventCounter::Count(const std::string& name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}
