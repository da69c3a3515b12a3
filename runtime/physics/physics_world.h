#pragma once
// The 3D physics world on Bullet, stepped at the fixed rate by the engine.
//
// Components register while enabled on an active object. Before every step (and before a
// query made with auto-sync on or after a registration change) the world brings its
// collision objects in line with them (Refresh): static
// colliders, triggers and kinematic bodies take their transform's pose, dynamic bodies
// whose transform was moved in code are teleported. Then:
//   before a step  velocities get forces, gravity and drag;
//   the step       Bullet, one sub-step of exactly dt, single-threaded;
//   after a step   dynamic bodies write their pose and velocities back; contacts are
//                  gathered and delivered by DeliverContacts.
// Same inputs in the same order give the same results.
//
// Refresh works from what changed. A registration, a collider that became or stopped being
// a trigger, or a changed parent anywhere above a collider makes it work out every body
// again (Reconcile); otherwise it compares the versions of each body's transform chain, of
// each collider's shape and of its chain up to its body with those it last took, and
// redoes only what a newer version may have changed. Both ways give the same Bullet calls
// in the same order.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>
#include <btBulletDynamicsCommon.h>
#include "platform/engine/collider.h"
#include "platform/engine/physics.h"
#include "platform/engine/raycast_hit.h"
#include "platform/engine/ref.h"
#include "platform/engine/rigidbody.h"
#include "runtime/physics/contact_tracker.h"
#include "runtime/physics/layer_matrix.h"
#include "runtime/physics/physics_body.h"
#include "runtime/physics/swept_dynamics_world.h"

class PhysicsWorld {
 public:
  PhysicsWorld();
  virtual ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  virtual void Step(float dt);
  // Raises the contact hooks found by the last step.
  void DeliverContacts() { contacts_.Deliver(); }
  uint64_t Steps() const { return steps_; }
  // Wall-clock seconds spent inside Bullet's own stepSimulation by Step, for benchmarks.
  double NativeStepSeconds() const { return nativeStepSeconds_; }
  // The Bullet world itself, for actions that run inside the step (the raycast vehicles).
  btDiscreteDynamicsWorld& NativeWorld() { return *world_; }

  void Register(Rigidbody* body);
  void Unregister(Rigidbody* body);
  void Register(Collider* collider);
  void Unregister(Collider* collider);

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(Vector3 g) { gravity_ = g; }
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  bool AutoSyncTransforms() const { return autoSyncTransforms_; }
  void SetAutoSyncTransforms(bool sync) { autoSyncTransforms_ = sync; }
  void SyncTransforms() { Refresh(); }
  LayerMatrix& Layers() { return layers_; }
  const LayerMatrix& Layers() const { return layers_; }

  // The nearest hit along the ray; `hit` is left alone when there is none. Allocates nothing.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
               RaycastHit& hit);
  // All hits along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  // A ray through Bullet's objects for code that runs inside the step (the wheels), with
  // the queries' broadphase walk and exact box test: `result` hears of every collision
  // object it accepts, as from btCollisionWorld::rayTest. Takes the world as it stands.
  void CastNativeRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result);
  // Collision objects in the world, for tests and dumps.
  int BodyCount() const { return static_cast<int>(bodies_.size()); }
  // Shapes built so far; stays put while nothing about the colliders changes.
  uint64_t ShapeBuilds() const { return shapeBuilds_; }
  // Whether two collision objects meet: not parts of one body, on layers that collide.
  bool Interact(const PhysicsBody& a, const PhysicsBody& b) const;
  // The Bullet body standing for `rigidbody` while it is in the world, or null.
  btRigidBody* RigidOf(const Rigidbody& rigidbody) const;
  // Checks the world's bookkeeping against its invariants (the body index, the list of
  // rigid bodies, each body's parallel child lists, what Bullet holds); aborts on the first
  // that fails. Meaningful between steps; only checking builds call it.
  void Validate() const;

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

  bool HitsTriggers(QueryTriggerInteraction triggers) const;
  // A query's hit at `fraction` of the ray from `origin` along the unit `dir`, `length` long.
  static RaycastHit MakeHit(Vector3 origin, Vector3 dir, float length, float fraction, const btVector3& normal,
                            Collider* collider, const PhysicsBody* body);
  // Clips a query ray; false for one that cannot hit anything.
  static bool RayOf(Vector3 direction, float maxDistance, Vector3& unit, float& length);

  void Refresh();
  // Before a query: a full refresh when asked to sync or when registrations changed.
  void RefreshForQuery();
  // Hands the query every collision object the ray may meet, in the broadphase's order of
  // sets: Bullet's ray walk for a long ray, a walk of the ray's bounding box (cheaper, and
  // as tight) for a short one.
  void WalkBroadphase(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& query);
  bool StructureChanged();
  void FollowShapes(PhysicsBody& body);
  void Reconcile();
  void Watch(PhysicsBody& body, bool sameChildren);
  void TakePose(PhysicsBody& body);
  PhysicsBody& Want(uint64_t key, PhysicsBody::Kind kind);
  Rigidbody* OwnerOf(const Collider& collider) const;
  // Whether a body with these shapes takes its one shape plain (see PhysicsBody).
  static bool PlainFits(const PhysicsBody& body, const std::vector<ShapeBuilder::Signature>& signatures);
  static btVector3 Inertia(const PhysicsBody& body, float mass);
  static float SweepThreshold(const PhysicsBody& body);
  bool SameShapes(const PhysicsBody& body) const;
  // Puts a static, trigger or kinematic collision object where its offset places it now.
  void Replace(PhysicsBody& body);
  void MoveChildren(PhysicsBody& body);
  void Rebuild(PhysicsBody& body);
  void UpdateMode(PhysicsBody& body);
  void AddToWorld(PhysicsBody& body);
  void RemoveFromWorld(PhysicsBody& body);
  void SyncPoses();
  void PrepareBodies(float dt);
  void PrepareDynamic(PhysicsBody& body, float dt);
  void WriteBack();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<SweptDynamicsWorld> world_;
  btEmptyShape emptyShape_;  // shared by bodies without solid colliders; outlives them

  std::vector<Ref<Rigidbody>> rigidbodies_;  // registered, in registration order
  std::vector<Ref<Collider>> colliders_;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // in creation order, as Bullet holds them
  std::unordered_map<uint64_t, PhysicsBody*> byKey_;
  std::vector<PhysicsBody*> rigid_;  // the Rigid ones of bodies_, in its order; set by Reconcile
  uint64_t pass_ = 0;
  // A component registered or unregistered since the last Reconcile.
  bool registrationsChanged_ = true;
  bool anyToFollow_ = false;  // some body's toFollow is set
  mutable btManifoldArray scratchManifolds_;  // reused by NearCallback
  btNodeStack boxWalkStack_;                  // reused by WalkBroadphase

  ContactTracker contacts_;
  LayerMatrix layers_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers_ = true;
  bool autoSyncTransforms_ = false;
  uint64_t steps_ = 0;
  double nativeStepSeconds_ = 0;
  uint64_t shapeBuilds_ = 0;
};
