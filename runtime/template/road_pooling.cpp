/*
 * Makes a road without end from a fixed set of segments: Start creates them all, and Update moves
 * those left behind to the front as the viewpoint advances along +z. Segments are never moved
 * back, so the road does not extend behind.
 */
#include <algorithm>
#include <limits>
#include "platform/driving_template.h"
#include "platform/engine/debug.h"
#include "platform/engine/instantiate.h"
#include "runtime/template/driving_viewpoint.h"

void RoadPooling::describe(TypeBuilder<RoadPooling>& t) {
  t.field("segmentLength", &RoadPooling::segmentLength)
      .field("segmentCount", &RoadPooling::segmentCount)
      .field("segmentTemplate", &RoadPooling::segmentTemplate)
      .namesTemplate();
}

// Segments are placed by their centres, end to end along +z from one segment behind this
// object's position.
void RoadPooling::Start() {
  if (segmentTemplate.empty() || segmentCount <= 0 || !(segmentLength > 0)) {
    Debug::LogWarning("RoadPooling: no segment template, count or length; the road stays empty");
    return;
  }
  segments_.reserve(static_cast<size_t>(segmentCount));
  Vector3 origin = transform->Position();
  for (int i = 0; i < segmentCount; ++i) {
    GameObject* segment = Instantiate(segmentTemplate);
    // With a length of 50 the centres stand at -50, 0, 50 and so on from the origin.
    segment->transform->SetPosition(origin + Vector3::Forward() * (segmentLength * static_cast<float>(i - 1)));
    segments_.emplace_back(segment->transform);
  }
}

// A segment whose far end is a whole segment behind the viewpoint moves to the front.
void RoadPooling::Update() {
  if (segments_.empty()) return;
  if (!viewpoint_) viewpoint_ = FindDrivingViewpoint();
  Transform* view = viewpoint_.Get();
  if (!view) return;
  float viewZ = view->Position().z;
  float frontZ = std::numeric_limits<float>::lowest();
  bool behind = false;
  for (auto& s : segments_)
    if (Transform* t = s.Get()) {
      float z = t->Position().z;
      frontZ = std::max(frontZ, z);
      // Measured from the centre: with length 50 and the viewpoint at 120, a centre at 60 moves
      // and one at 70 stays.
      behind = behind || z + segmentLength < viewZ;
    }
  if (!behind) return;
  for (auto& s : segments_) {
    Transform* t = s.Get();
    if (!t) continue;
    Vector3 p = t->Position();
    if (p.z + segmentLength >= viewZ) continue;
    // Advances with each move, so that two segments recycled in one update do not land on the same
    // place.
    frontZ += segmentLength;
    p.z = frontZ;
    t->SetPosition(p);
  }
}
