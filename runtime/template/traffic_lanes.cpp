#include "runtime/template/traffic_lanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
float Key(float z) { return std::isnan(z) ? std::numeric_limits<float>::infinity() : z; }

bool Before(const TrafficLanes::Entry& a, const TrafficLanes::Entry& b) {
  float az = Key(a.z), bz = Key(b.z);
  if (az != bz) return az < bz;
  return a.car < b.car;
}

// Nearly sorted already (cars rarely pass one another in their lane within a step), so an
// insertion sort costs about one comparison a car.
void InsertionSort(std::vector<TrafficLanes::Entry>& lane) {
  for (size_t i = 1; i < lane.size(); ++i) {
    TrafficLanes::Entry moving = lane[i];
    size_t j = i;
    for (; j > 0 && Before(moving, lane[j - 1]); --j) lane[j] = lane[j - 1];
    lane[j] = moving;
  }
}
}  // namespace

void TrafficLanes::Refresh(size_t laneCount, const std::vector<int>& laneOf, const std::vector<float>& zOf) {
  const size_t cars = laneOf.size();
  if (lanes_.size() != laneCount || laneOf_.size() != cars) {
    lanes_.assign(laneCount, {});
    for (auto& lane : lanes_) lane.reserve(cars);
    laneOf_.assign(cars, -1);
    zOf_.assign(cars, 0.0f);
  }
  // Entries of cars still in their lane take their new z; the others leave and join the end
  // of their new lane, from where the sort moves them into place.
  for (size_t l = 0; l < lanes_.size(); ++l) {
    auto& lane = lanes_[l];
    size_t kept = 0;
    for (const Entry& e : lane)
      if (laneOf[static_cast<size_t>(e.car)] == static_cast<int>(l)) lane[kept++] = {zOf[static_cast<size_t>(e.car)], e.car};
    lane.resize(kept);
  }
  for (size_t i = 0; i < cars; ++i) {
    int lane = laneOf[i];
    if (lane >= static_cast<int>(laneCount)) lane = -1;  // no such lane: on no lane
    if (lane >= 0 && laneOf_[i] != lane) lanes_[static_cast<size_t>(lane)].push_back({zOf[i], static_cast<int>(i)});
    laneOf_[i] = lane;
    zOf_[i] = zOf[i];
  }
  for (auto& lane : lanes_) InsertionSort(lane);
  fullFrom_.assign(laneCount, std::numeric_limits<float>::infinity());
  fullLimit_.assign(laneCount, std::numeric_limits<float>::infinity());
  roomFrom_.assign(laneCount, std::numeric_limits<float>::quiet_NaN());
  roomLimit_.assign(laneCount, std::numeric_limits<float>::quiet_NaN());
  allFullFrom_ = std::numeric_limits<float>::quiet_NaN();
}

void TrafficLanes::Remove(int car) {
  int l = laneOf_[static_cast<size_t>(car)];
  if (l < 0) return;
  fullFrom_[static_cast<size_t>(l)] = std::numeric_limits<float>::infinity();
  allFullFrom_ = std::numeric_limits<float>::quiet_NaN();
  auto& lane = lanes_[static_cast<size_t>(l)];
  Entry key{zOf_[static_cast<size_t>(car)], car};
  auto at = std::lower_bound(lane.begin(), lane.end(), key, Before);
  if (at != lane.end() && at->car == car) lane.erase(at);
  laneOf_[static_cast<size_t>(car)] = -1;
}

void TrafficLanes::Insert(int car, int lane, float z) {
  Remove(car);
  if (lane < 0 || lane >= static_cast<int>(lanes_.size())) return;
  auto& entries = lanes_[static_cast<size_t>(lane)];
  roomFrom_[static_cast<size_t>(lane)] = std::numeric_limits<float>::quiet_NaN();
  Entry entry{z, car};
  entries.insert(std::upper_bound(entries.begin(), entries.end(), entry, Before), entry);
  laneOf_[static_cast<size_t>(car)] = lane;
  zOf_[static_cast<size_t>(car)] = z;
}

// The place only moves forward, and only past cars no further than `gap` ahead of it, so
// the cars behind the first one within reach are never within reach again and the walk can
// start there and stop at the first car out of reach ahead. (The difference e.z - z grows
// with e.z, so "out of reach behind" holds for a leading run of the lane.)
float TrafficLanes::FreePlace(int lane, float z, float gap, float limit, int self) {
  if (lane < 0 || lane >= static_cast<int>(lanes_.size())) return z;
  const float from = z;
  const float reach = gap - 0.01f;
  const auto& entries = lanes_[static_cast<size_t>(lane)];
  auto at = std::partition_point(entries.begin(), entries.end(), [&](const Entry& e) { return e.z - z <= -reach; });
  for (; at != entries.end() && !(z > limit); ++at) {
    if (at->car == self) continue;
    float d = at->z - z;
    if (d >= reach) break;
    if (std::fabs(d) < reach) z = at->z + gap;
  }
  if (z > limit) {
    const auto l = static_cast<size_t>(lane);
    if (fullLimit_[l] != limit) fullLimit_[l] = limit, fullFrom_[l] = std::numeric_limits<float>::infinity();
    fullFrom_[l] = std::min(fullFrom_[l], from);
  }
  return z;
}

bool TrafficLanes::KnownFull(int lane, float z, float limit) const {
  if (lane < 0 || lane >= static_cast<int>(fullFrom_.size())) return false;
  const auto l = static_cast<size_t>(lane);
  return fullLimit_[l] == limit && z >= fullFrom_[l];
}

bool TrafficLanes::AllFull(float z, float gap, float limit) {
  if (allFullFrom_ == z && allFullLimit_ == limit) return true;
  for (size_t l = 0; l < lanes_.size(); ++l) {
    const int lane = static_cast<int>(l);
    if (roomFrom_[l] == z && roomLimit_[l] == limit) return false;
    if (KnownFull(lane, z, limit)) continue;
    // No car stands within reach past the limit, so none is this search's own.
    if (!(FreePlace(lane, z, gap, limit, -1) > limit)) {
      roomFrom_[l] = z, roomLimit_[l] = limit;
      return false;
    }
  }
  if (lanes_.empty()) return false;
  allFullFrom_ = z, allFullLimit_ = limit;
  return true;
}
