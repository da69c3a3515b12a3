#pragma once
// TrafficLanes: the traffic cars of each lane in order along +z, kept current through a
// physics step so that finding a free place in a lane costs a search and a walk over the
// cars just ahead of it, not a walk over every car.
//
// Cars are named by their index in the traffic's creation order. Invariant: each lane's
// entries are sorted by z (a NaN z sorts last) and then by car index, and every entry's z is
// where its car stands now; a car is in at most one lane.

#include <cstddef>
#include <limits>
#include <vector>

class TrafficLanes {
 public:
  struct Entry {
    float z;
    int car;
  };
  // Re-reads where the cars stand: car i is in lane laneOf[i] (-1: in none) at zOf[i]. Cars
  // that stayed in their lane and kept their order cost one look each; storage is kept, so
  // that a step allocates nothing once the lanes have been seen at their fullest.
  void Refresh(size_t laneCount, const std::vector<int>& laneOf, const std::vector<float>& zOf);
  void Remove(int car);
  void Insert(int car, int lane, float z);
  // The first place from `z` on in `lane` that no car is closer to than `gap` (less a
  // centimetre of tolerance): each car met within that reach moves the place to `gap` past
  // it; car `self` is not in its own way. The search ends with the first place past
  // `limit`, when it gets that far.
  float FreePlace(int lane, float z, float gap, float limit, int self);
  // Whether a search in `lane` from `z` on to `limit` is known to end past the limit: one
  // from no further on to the same limit did, since the lane was last refreshed or lost a
  // car (meanwhile it only gained cars, which push places further on). Holds only for a
  // search whose own car stands at least `gap` past the limit, out of everyone's reach.
  bool KnownFull(int lane, float z, float limit) const;
  // Whether every lane is full from `z` on to `limit` for a car that stands at least `gap`
  // past the limit: a search from z or further on in any lane would end past the limit.
  // Searches the lanes not known full; a lane found to have room is not searched again until
  // it gains a car (losing one only makes room). False without lanes.
  bool AllFull(float z, float gap, float limit);
  const std::vector<Entry>& Lane(int lane) const { return lanes_[static_cast<size_t>(lane)]; }
  size_t LaneCount() const { return lanes_.size(); }

 private:
  std::vector<std::vector<Entry>> lanes_;
  std::vector<int> laneOf_;  // per car, the lane holding it, -1 when none
  std::vector<float> zOf_;   // per car, its z in that lane
  // Per lane, the nearest start of a search that ended past fullLimit_, +infinity when none.
  std::vector<float> fullFrom_;
  std::vector<float> fullLimit_;
  // Per lane, the start and limit of a search that found room, NaN when none.
  std::vector<float> roomFrom_;
  std::vector<float> roomLimit_;
  // The start and limit AllFull last found every lane full for, NaN when none since the
  // lanes last lost a car.
  float allFullFrom_ = std::numeric_limits<float>::quiet_NaN();
  float allFullLimit_ = std::numeric_limits<float>::quiet_NaN();
};
