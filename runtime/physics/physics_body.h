#pragma once
// One Bullet collision object and what it stands for. Every collision object carries a
// compound shape whose child i is the shape of children[i], so contact and ray results
// (which name the child index) lead back to the collider.

#include <cstdint>
#include <memory>
#include <vector>
#include <btBulletDynamicsCommon.h>
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/rigidbody.h"
#include "runtime/physics/shape_builder.h"

class PhysicsWorld;

class PhysicsBody {
 public:
  // Static: a solid collider without a body. Trigger: one trigger collider, moved by its
  // transform. Rigid: a Rigidbody and its solid colliders.
  enum class Kind { Static, Trigger, Rigid };
  // Broadphase categories; static colliders only meet bodies.
  static constexpr int kStaticGroup = 1, kKinematicGroup = 2, kDynamicGroup = 4, kAllGroups = 7;

  Kind kind = Kind::Static;
  const PhysicsWorld* world = nullptr;  // the world that holds it
  uint64_t key = 0;          // handle of the Rigidbody (Rigid) or of the collider
  uint64_t ownerKey = 0;     // handle of the body it moves with, 0 when static
  Ref<Rigidbody> rigidbody;  // Rigid: the owner; Trigger: the attached body or null
  Ref<GameObject> object;    // whose transform places the collision object
  int layer = 0;             // the object's layer, read before each step

  std::vector<Ref<Collider>> children;
  std::vector<ShapeBuilder::Signature> signatures;
  // Wanted this pass; compared with the two above to decide a rebuild.
  std::vector<Ref<Collider>> wanted;
  std::vector<ShapeBuilder::Signature> wantedSignatures;

  std::unique_ptr<btCompoundShape> compound;  // null for a body without solid colliders
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  std::unique_ptr<btCollisionObject> collisionObject;  // a btRigidBody for Rigid
  int group = 0, mask = 0, flags = 0;  // as last added to the world; group 0: not in it
  float builtMass = -1;                // mass the inertia was computed for

  Vector3 lastPosition;   // pose last exchanged with the transform
  Quaternion lastRotation;
  Vector3 stepVelocity;   // linear velocity going into the last step, m/s
  uint64_t seenPass = 0;  // reconcile pass that last wanted this body

  btRigidBody* Rigid() const { return kind == Kind::Rigid ? static_cast<btRigidBody*>(collisionObject.get()) : nullptr; }
  bool IsKinematic() const { return kind == Kind::Rigid && rigidbody && rigidbody->isKinematic; }
  bool IsDynamic() const { return kind == Kind::Rigid && rigidbody && !rigidbody->isKinematic; }
  // An object's layer, with values outside 0..31 read as 0.
  static int LayerOf(const GameObject& go) { return go.layer >= 0 && go.layer < 32 ? go.layer : 0; }
  Collider* ChildAt(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) index = 0;
    return children.empty() ? nullptr : children[static_cast<size_t>(index)].Get();
  }
};
