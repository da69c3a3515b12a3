#pragma once
// One Bullet collision object and what it stands for. A collision object of one collider
// carries that collider's shape itself (plain), placed at `offset` in the frame of the
// object that places it; one of several colliders carries a compound shape whose child i is
// the shape of children[i]. Contact and ray results name the child index (none for a plain
// shape, read as child 0), which leads back to the collider.
//
// A dynamic body's centre of mass is its object's origin, and Bullet's is the collision
// object's: a dynamic body takes its one shape plain only when the shape sits at the
// origin, unturned, and otherwise carries a compound of one child.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#include <btBulletDynamicsCommon.h>
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/rigidbody.h"
#include "runtime/physics/bullet_convert.h"
#include "runtime/physics/shape_builder.h"
#include "runtime/physics/transform_chain.h"

class PhysicsWorld;

// Aligned to a cache line, so that the fields read every step share as few lines as they can.
class alignas(64) PhysicsBody {
 public:
  // Static: a solid collider without a body. Trigger: one trigger collider, moved by its
  // transform. Rigid: a Rigidbody and its solid colliders.
  enum class Kind { Static, Trigger, Rigid };
  // Broadphase categories; static colliders only meet bodies. A trigger is in the category
  // of what moves it and in kTriggerGroup as well: a kinematic solid meets dynamic bodies and
  // triggers only, since two kinematic solids never push each other nor report a contact.
  static constexpr int kStaticGroup = 1, kKinematicGroup = 2, kDynamicGroup = 4, kTriggerGroup = 8, kAllGroups = 15;
  // The user index of every collision object whose user pointer is a PhysicsBody.
  static constexpr int kUserIndex = 0x52444c4e;

  // What a child's shape was last derived from, to notice a change without deriving it.
  struct Watch {
    Collider* collider = nullptr;  // children[i], alive while the world has no registration pending
    ShapeBuilder::Type type = ShapeBuilder::Type::Other;
    uint64_t shapeVersion = 0;  // the collider's when its signature was last derived
    bool isTrigger = false;     // as the body was made for
    // From the collider's transform up to `place`, not included; with poseChain's scales
    // this is all the collider's signature depends on.
    TransformChain chain;
    bool detached = false;  // the collider is not below `place`: its signature is always derived
    bool changed = false;   // scratch of one refresh: the signature's inputs may have changed
  };

  // The fields every step reads come first, packed into the first cache lines in the
  // order the passes read them (see the alignment above): with hundreds of bodies they no
  // longer stay cached between steps, and each line a pass touches is a wait for memory.
  Kind kind = Kind::Static;
  int layer = 0;             // the object's layer, read before each step
  // The raw twin of `rigidbody`, and the object whose transform places the collision
  // object, for the per-step passes. The world refreshes its bodies after any registration
  // change before it uses them, and every component a body stands for is then registered,
  // hence alive.
  Rigidbody* rb = nullptr;
  GameObject* go = nullptr;
  Transform* place = nullptr;  // go's transform
  std::unique_ptr<btCollisionObject> collisionObject;  // a btRigidBody for Rigid
  int group = 0, mask = 0, flags = 0;  // as last added to the world; group 0: not in it
  bool offsetSet = false;              // `offset` below is not the identity
  bool modeKinematic = false;          // rb->isKinematic when the mode was last decided
  bool toFollow = false;               // scratch of one refresh: a watch or the mode changed
  unsigned poseChange = 0;   // scratch of one refresh: poseChain compared with the live values

  std::vector<Watch> watches;  // parallel to children
  TransformChain poseChain;  // place's chain when lastPosition and lastRotation were taken
  alignas(64) Vector3 lastPosition;   // pose last exchanged with the transform
  Quaternion lastRotation;
  Vector3 stepVelocity;   // linear velocity going into the last step, m/s
  // The basis ToBt made last for a kinematic move, and the rotation it was made from: a
  // car driving straight keeps its rotation, and the same bits give the same basis.
  alignas(64) Quaternion basisRotation{0, 0, 0, 0};
  btMatrix3x3 basis = btMatrix3x3::getIdentity();  // what ToBt makes of the zero quaternion
  // Where the collision object sits in the frame of `place`: the plain shape's pose there,
  // the identity otherwise; with its inverse.
  btTransform offset = btTransform::getIdentity();
  btTransform offsetInverse = btTransform::getIdentity();

  const PhysicsWorld* world = nullptr;  // the world that holds it
  uint64_t key = 0;          // handle of the Rigidbody (Rigid) or of the collider
  uint64_t ownerKey = 0;     // handle of the body it moves with, 0 when static
  Ref<Rigidbody> rigidbody;  // Rigid: the owner; Trigger: the attached body or null

  std::vector<Ref<Collider>> children;
  std::vector<ShapeBuilder::Signature> signatures;
  // Wanted this pass; compared with the two above to decide a rebuild.
  std::vector<Ref<Collider>> wanted;
  std::vector<ShapeBuilder::Signature> wantedSignatures;

  std::unique_ptr<btCompoundShape> compound;  // null for a plain body or one without solid colliders
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  float builtMass = -1;                // mass the inertia was computed for
  // A dynamic body that would move further than this in a step (m) sweeps its shapes along
  // the motion first (SweptDynamicsWorld); 0 for a body that does not.
  float sweepThreshold = 0;
  uint64_t seenPass = 0;  // reconcile pass that last wanted this body

  const btMatrix3x3& BasisOf(Quaternion rotation) {
    if (std::memcmp(&rotation, &basisRotation, sizeof rotation) != 0) {
      basis = ToBt(Vector3::Zero(), rotation).getBasis();
      basisRotation = rotation;
    }
    return basis;
  }
  bool IsPlain() const { return !compound && !childShapes.empty(); }
  void SetOffset(const btTransform& t) {
    offset = t;
    offsetInverse = t.inverse();
    offsetSet = !(t == btTransform::getIdentity());
  }
  // The collision object's transform for the object pose `pose`, and back.
  btTransform Placed(const btTransform& pose) const { return offsetSet ? pose * offset : pose; }
  btVector3 ObjectOrigin(const btTransform& placed) const {
    return offsetSet ? placed(offsetInverse.getOrigin()) : placed.getOrigin();
  }
  btRigidBody* Rigid() const { return kind == Kind::Rigid ? static_cast<btRigidBody*>(collisionObject.get()) : nullptr; }
  bool IsKinematic() const { return kind == Kind::Rigid && rb && rb->isKinematic; }
  bool IsDynamic() const { return kind == Kind::Rigid && rb && !rb->isKinematic; }
  // An object's layer, with values outside 0..31 read as 0.
  static int LayerOf(const GameObject& go) { return go.layer >= 0 && go.layer < 32 ? go.layer : 0; }
  Collider* ChildAt(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) index = 0;
    return children.empty() ? nullptr : children[static_cast<size_t>(index)].Get();
  }
  // The key of a component or object: its handle, which no later object shares.
  static uint64_t KeyOf(const Object* o) {
    HandleId h = o->Handle();
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
  }
  // The body behind a collision object of a world, or null for one it did not make.
  static PhysicsBody* Of(const btCollisionObject* o) {
    return o && o->getUserIndex() == kUserIndex ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
  }
};
