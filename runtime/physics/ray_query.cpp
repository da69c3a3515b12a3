/*
 * Tests a ray against the collision objects the broadphase hands to process. The callback first
 * says whether it wants the object; TestBoxes then meets boxes through EnterBox, and what it
 * declines goes to Bullet's rayTestSingle. Both ways report to the same callback, whose closest
 * fraction is read again before each box hit is reported.
 */
#include "runtime/physics/ray_query.h"

#include <algorithm>
#include <cmath>

namespace {
struct BoxHit {
  btScalar fraction;
  btVector3 normal;  // in the box's frame
};

// Where the segment from `a` to `b` (in the box's frame) enters the box of half extents
// `h`; false when it misses or starts inside.
bool EnterBox(const btVector3& a, const btVector3& b, const btVector3& h, BoxHit& hit) {
  const btVector3 d = b - a;
  // The segment is inside the box between its last entry into a slab and its first exit from one.
  // From (-3,0,0) to (1,0,0) with half extents 1, x gives 0.5 and 1 while y and z are skipped as
  // parallel, so the hit is at 0.5 with normal (-1,0,0).
  btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < SIMD_EPSILON) {
      if (std::fabs(a[i]) > h[i]) return false;  // parallel to this slab and outside it
      continue;
    }
    btScalar t1 = (-h[i] - a[i]) / d[i], t2 = (h[i] - a[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) enter = t1, axis = i;
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  // The axis is still -1 when the segment is too short to cross any slab. A negative entry means
  // that it starts inside the box or beyond it.
  if (axis < 0 || enter < 0 || enter > 1) return false;
  hit.fraction = enter;
  hit.normal = btVector3(0, 0, 0);
  hit.normal[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}
}  // namespace

RayQuery::RayQuery(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
    : from_(from), to_(to), result_(result) {
  fromTransform_.setIdentity();
  fromTransform_.setOrigin(from);
  toTransform_.setIdentity();
  toTransform_.setOrigin(to);
  // The set-up Bullet's own single-ray walk makes for the broadphase.
  btVector3 direction = (to - from).normalized();
  for (int i = 0; i < 3; ++i) {
    m_rayDirectionInverse[i] = direction[i] == btScalar(0.0) ? BT_LARGE_FLOAT : btScalar(1.0) / direction[i];
    m_signs[i] = static_cast<double>(m_rayDirectionInverse[i]) < 0.0 ? 1 : 0;
  }
  // The direction has unit length, so this is the ray's length: 5 from (0,0,0) to (3,4,0).
  m_lambda_max = direction.dot(to - from);
}

bool RayQuery::process(const btBroadphaseProxy* proxy) {
  if (result_.m_closestHitFraction == btScalar(0.0)) return false;
  auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
  if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
  if (!TestBoxes(*object))
    btCollisionWorld::rayTestSingle(fromTransform_, toTransform_, object, object->getCollisionShape(),
                                    object->getWorldTransform(), result_);
  return true;
}

bool RayQuery::TestBoxes(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    TestBox(object, *static_cast<const btBoxShape*>(shape), object.getWorldTransform(), -1);
    return true;
  }
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  const int children = compound->getNumChildShapes();
  // All children are looked at before one is tested. Otherwise boxes reported ahead of a non-box
  // child would be reported again by Bullet's test of the whole compound.
  for (int i = 0; i < children; ++i)
    if (compound->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  for (int i = 0; i < children; ++i)
    TestBox(object, *static_cast<const btBoxShape*>(compound->getChildShape(i)),
            object.getWorldTransform() * compound->getChildTransform(i), i);
  return true;
}

void RayQuery::TestBox(const btCollisionObject& object, const btBoxShape& box, const btTransform& place, int child) {
  BoxHit hit;
  if (!EnterBox(place.invXform(from_), place.invXform(to_), box.getHalfExtentsWithMargin(), hit)) return;
  // At equal fractions the box found first stays, and with the closest fraction held at 1 a hit
  // exactly at the ray's end is left out.
  if (hit.fraction >= result_.m_closestHitFraction) return;
  btCollisionWorld::LocalShapeInfo info;
  info.m_shapePart = -1;
  info.m_triangleIndex = child;  // as Bullet names a compound's child
  btVector3 normal = place.getBasis() * hit.normal;
  btCollisionWorld::LocalRayResult local(&object, child >= 0 ? &info : nullptr, normal, hit.fraction);
  result_.addSingleResult(local, true);
}
