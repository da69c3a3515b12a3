#pragma once
// Conversions between the engine's value types and Bullet's. Both use the same quaternion
// layout and rotation formula, so poses carry over component by component.

#include <btBulletDynamicsCommon.h>
#include "platform/engine/math.h"

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vector3 position, Quaternion rotation) {
  return btTransform(ToBt(rotation.Normalized()), ToBt(position));
}
