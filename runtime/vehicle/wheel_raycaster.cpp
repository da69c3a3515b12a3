#include "runtime/vehicle/wheel_raycaster.h"

#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world.h"

namespace {
// A ray that meets a rounded shape near its edge gets a normal tilted up to 90° from the
// face (a box meets the ray exactly, and gives the face it enters). Bullet's suspension
// divides by that tilt, so one such hit launches the car; any surface steeper than this to
// the ray is taken as facing it.
constexpr float kMinFacing = 0.7f;  // cos 45°

// Nearest solid hit that the chassis would collide with.
class WheelRayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  WheelRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
      : ClosestRayResultCallback(from, to), chassis_(chassis), self_(PhysicsBody::Of(&chassis)) {
    // Cast as a dynamic body would, so static colliders (which only meet bodies) are seen.
    m_collisionFilterGroup = PhysicsBody::kDynamicGroup;
    m_collisionFilterMask = PhysicsBody::kAllGroups;
    // For shapes other than boxes: the default sub-simplex cast loses precision against
    // long shapes and then misses short wheel rays now and then.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == &chassis_ || !other->hasContactResponse()) return false;
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const PhysicsBody* body = PhysicsBody::Of(other);
    return !self_ || !body || self_->world->Interact(*self_, *body);  // not a part of this car
  }

 private:
  const btCollisionObject& chassis_;
  const PhysicsBody* self_;  // the chassis's, fixed for the whole ray
};
}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  WheelRayCallback callback(from, to, chassis_);
  world_.CastNativeRay(from, to, callback);
  if (!callback.hasHit()) return nullptr;
  result.m_hitPointInWorld = callback.m_hitPointWorld;
  btVector3 back = (from - to).normalized();
  btVector3 normal = callback.m_hitNormalWorld.normalized();
  result.m_hitNormalInWorld = normal.dot(back) < kMinFacing ? back : normal;
  result.m_distFraction = callback.m_closestHitFraction;
  return const_cast<btCollisionObject*>(callback.m_collisionObject);
}
