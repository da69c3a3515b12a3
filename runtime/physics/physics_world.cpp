#include "runtime/physics/physics_world.h"

#include <algorithm>
#include <chrono>
#include "platform/engine/game_object.h"
#include "platform/engine/rigidbody_access.h"
#include "platform/engine/transform.h"
#include "runtime/physics/bullet_block_pool.h"
#include "runtime/physics/bullet_convert.h"
#include "runtime/physics/nearest_ray_callback.h"
#include "runtime/physics/ray_query.h"
#include "runtime/physics/ray_collector.h"
#include "runtime/physics/ray_filter.h"

namespace {
// Ray casts longer than this are cut here to keep float precision along the ray.
constexpr float kMaxRayLength = 1e5f;
constexpr float kMinMass = 1e-4f;

template <class T>
void Erase(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return r.Get() == item || !r; });
}
}  // namespace

namespace {
// Bullet's pools of contact manifolds and of pair algorithms, sized for the game's worlds: a
// highway run holds a handful of pairs at once. Bullet's default of 4,096 each costs 3.6 MB
// and over a millisecond to lay out at every start. A busier world takes what it needs
// beyond these from Bullet's heap blocks, which are reused (BulletBlockPool).
constexpr int kManifoldPool = 64;
constexpr int kAlgorithmPool = 128;
constexpr float kBroadphasePrediction = 1.0f;

// Bullet's blocks come from the reusing lists before any world allocates one.
btDefaultCollisionConfiguration* NewConfiguration() {
  BulletBlockPool::Install();
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
  return new btDefaultCollisionConfiguration(info);
}
}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(NewConfiguration()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SweptDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
  // Gravity and damping are applied to the velocities before each step, not by Bullet.
  world_->setGravity(btVector3(0, 0, 0));
  // Only awake objects (all but the static ones) have their bounds brought up to date.
  world_->setForceUpdateAllAabbs(false);
  // A moving object's broadphase leaf reaches half its size ahead in the direction it
  // moves, so that a car at speed stays inside its leaf for a few steps instead of having
  // the tree rebuilt around it every step.
  broadphase_->m_prediction = kBroadphasePrediction;
  dispatcher_->setNearCallback(&PhysicsWorld::NearCallback);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto it = bodies_.rbegin(); it != bodies_.rend(); ++it) RemoveFromWorld(**it);
}

void PhysicsWorld::Register(Rigidbody* body) {
  Erase(rigidbodies_, body);
  rigidbodies_.emplace_back(body);
  registrationsChanged_ = true;
}
void PhysicsWorld::Unregister(Rigidbody* body) {
  Erase(rigidbodies_, body);
  registrationsChanged_ = true;
}
void PhysicsWorld::Register(Collider* collider) {
  Erase(colliders_, collider);
  colliders_.emplace_back(collider);
  registrationsChanged_ = true;
}
void PhysicsWorld::Unregister(Collider* collider) {
  Erase(colliders_, collider);
  registrationsChanged_ = true;
}

// ---- filtering ----

bool PhysicsWorld::Interact(const PhysicsBody& a, const PhysicsBody& b) const {
  if (a.ownerKey != 0 && a.ownerKey == b.ownerKey) return false;  // parts of one body
  return layers_.Collide(a.layer, b.layer);
}

void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = PhysicsBody::Of(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
  auto* b = PhysicsBody::Of(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
  if (a && b && !a->world->Interact(*a, *b)) {
    // A pair that stopped interacting must not keep pushing with old contact points.
    if (pair.m_algorithm) {
      btManifoldArray& manifolds = a->world->scratchManifolds_;
      manifolds.resize(0);  // keeps its storage: no allocation per step
      pair.m_algorithm->getAllContactManifolds(manifolds);
      for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

btRigidBody* PhysicsWorld::RigidOf(const Rigidbody& rigidbody) const {
  auto it = byKey_.find(PhysicsBody::KeyOf(&rigidbody));
  if (it == byKey_.end()) return nullptr;
  const PhysicsBody& body = *it->second;
  return body.kind == PhysicsBody::Kind::Rigid && body.group != 0 ? body.Rigid() : nullptr;
}

// ---- bringing the world in line with the components ----

Rigidbody* PhysicsWorld::OwnerOf(const Collider& collider) const {
  for (const Transform* t = collider.transform; t; t = t->Parent()) {
    Rigidbody* rb = t->gameObject->GetComponent<Rigidbody>();
    if (!rb) continue;
    auto it = byKey_.find(PhysicsBody::KeyOf(rb));
    if (it != byKey_.end() && it->second->seenPass == pass_ && it->second->kind == PhysicsBody::Kind::Rigid) return rb;
  }
  return nullptr;
}

PhysicsBody& PhysicsWorld::Want(uint64_t key, PhysicsBody::Kind kind) {
  auto it = byKey_.find(key);
  if (it != byKey_.end() && it->second->kind != kind) {
    // A collider that became (or stopped being) a trigger starts over as a new object.
    PhysicsBody* stale = it->second;
    RemoveFromWorld(*stale);
    byKey_.erase(it);
    std::erase_if(bodies_, [stale](const std::unique_ptr<PhysicsBody>& b) { return b.get() == stale; });
    it = byKey_.end();
  }
  PhysicsBody* body;
  if (it == byKey_.end()) {
    bodies_.push_back(std::make_unique<PhysicsBody>());
    body = bodies_.back().get();
    body->kind = kind;
    body->key = key;
    body->world = this;
    byKey_[key] = body;
  } else {
    body = it->second;
  }
  body->seenPass = pass_;
  body->wanted.clear();
  return *body;
}

void PhysicsWorld::Refresh() {
  if (registrationsChanged_ || StructureChanged()) {
    Reconcile();
    registrationsChanged_ = false;
    for (auto& body : bodies_) body->poseChange = body->poseChain.Compare();
  } else if (anyToFollow_) {
    for (auto& body : bodies_)
      if (body->toFollow) FollowShapes(*body);
  }
  SyncPoses();
}

void PhysicsWorld::RefreshForQuery() {
  if (autoSyncTransforms_ || registrationsChanged_) Refresh();
}

// Whether the owners Reconcile would find may differ from those it found last: they follow
// from the registrations (checked apart), the trigger flags and the parents above each
// collider. Notes on the way which poses and which shapes' inputs may have changed, and
// which bodies have something to follow: a body whose shapes' inputs and Rigidbody mode
// stayed has nothing to.
bool PhysicsWorld::StructureChanged() {
  anyToFollow_ = false;
  for (auto& ptr : bodies_) {
    PhysicsBody& body = *ptr;
    unsigned pose = body.poseChain.Compare();
    if (pose & TransformChain::kParents) return true;
    body.poseChange = pose;
    bool shapesChanged = false;
    for (PhysicsBody::Watch& w : body.watches) {
      const Collider& c = *w.collider;
      bool written = c.ShapeVersion() != w.shapeVersion;
      if (written && c.IsTrigger() != w.isTrigger) return true;
      unsigned own = w.chain.Compare();
      if (own & TransformChain::kParents) return true;
      w.changed = written || w.detached || own != 0 || (pose & TransformChain::kScale);
      shapesChanged = shapesChanged || w.changed;
    }
    body.toFollow = shapesChanged || body.group == 0 || (body.rb && body.rb->isKinematic != body.modeKinematic);
    anyToFollow_ = anyToFollow_ || body.toFollow;
  }
  return false;
}

// What Reconcile does to a body whose owner and colliders stay: its shapes follow their
// colliders and its mode its Rigidbody. The signatures are derived again only when their
// inputs may have changed, since equal inputs give equal signatures.
void PhysicsWorld::FollowShapes(PhysicsBody& body) {
  body.toFollow = false;
  bool changed = false;
  for (const PhysicsBody::Watch& w : body.watches) changed = changed || w.changed;
  if (changed) {
    body.wantedSignatures.clear();
    for (const PhysicsBody::Watch& w : body.watches) body.wantedSignatures.push_back(ShapeBuilder::Describe(*w.collider, w.type, *body.place));
    if (body.wantedSignatures != body.signatures) {
      if (SameShapes(body)) MoveChildren(body);
      else Rebuild(body);
    }
    Watch(body, true);
  }
  UpdateMode(body);
}

void PhysicsWorld::Reconcile() {
  ++pass_;
  std::erase_if(rigidbodies_, [](const Ref<Rigidbody>& r) { return !r; });
  std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r; });
  for (auto& ref : rigidbodies_) {
    Rigidbody* rb = ref.Get();
    PhysicsBody& body = Want(PhysicsBody::KeyOf(rb), PhysicsBody::Kind::Rigid);
    body.rigidbody = rb;
    body.rb = rb;
    body.go = rb->gameObject;
    body.ownerKey = body.key;
  }
  for (auto& ref : colliders_) {
    Collider* c = ref.Get();
    Rigidbody* owner = OwnerOf(*c);
    if (owner && !c->IsTrigger()) {
      byKey_[PhysicsBody::KeyOf(owner)]->wanted.emplace_back(c);
      continue;
    }
    PhysicsBody& body = Want(PhysicsBody::KeyOf(c), c->IsTrigger() ? PhysicsBody::Kind::Trigger : PhysicsBody::Kind::Static);
    body.rigidbody = owner;
    body.rb = owner;
    body.go = c->gameObject;
    body.ownerKey = owner ? PhysicsBody::KeyOf(owner) : 0;
    body.wanted.emplace_back(c);
  }
  for (size_t i = 0; i < bodies_.size();) {
    PhysicsBody& body = *bodies_[i];
    if (body.seenPass != pass_) {
      RemoveFromWorld(body);
      byKey_.erase(body.key);
      bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    body.place = body.go->transform;
    body.wantedSignatures.clear();
    for (auto& c : body.wanted) body.wantedSignatures.push_back(ShapeBuilder::Describe(*c, ShapeBuilder::TypeOf(*c), *body.place));
    if (!body.collisionObject) {
      Rebuild(body);
    } else if (body.wantedSignatures != body.signatures || body.wanted != body.children) {
      if (SameShapes(body)) MoveChildren(body);
      else Rebuild(body);
    }
    Watch(body, false);
    UpdateMode(body);
    ++i;
  }
  rigid_.clear();
  for (auto& body : bodies_)
    if (body->kind == PhysicsBody::Kind::Rigid) rigid_.push_back(body.get());
}

// Records what the body's shapes are now derived from; they match its signatures. The
// children may have changed unless `sameChildren`.
void PhysicsWorld::Watch(PhysicsBody& body, bool sameChildren) {
  body.watches.resize(body.children.size());
  for (size_t i = 0; i < body.children.size(); ++i) {
    PhysicsBody::Watch& w = body.watches[i];
    Collider* c = body.children[i].Get();
    if (!sameChildren) w.type = ShapeBuilder::TypeOf(*c);
    w.collider = c;
    w.shapeVersion = c->ShapeVersion();
    w.isTrigger = c->IsTrigger();
    w.detached = !w.chain.Capture(*c->transform, body.place);
    w.changed = false;
  }
}

// Takes the pose of the body's transform as the one last exchanged with it.
void PhysicsWorld::TakePose(PhysicsBody& body) {
  body.lastPosition = body.place->Position();
  body.lastRotation = body.place->Rotation();
  body.poseChain.Capture(*body.place);
}

bool PhysicsWorld::PlainFits(const PhysicsBody& body, const std::vector<ShapeBuilder::Signature>& signatures) {
  if (signatures.size() != 1) return false;
  if (body.kind != PhysicsBody::Kind::Rigid || (body.rb && body.rb->isKinematic)) return true;
  return signatures[0].position == Vector3::Zero() && signatures[0].rotation == Quaternion::Identity();
}

// As btCompoundShape reckons it, from the bounds: a lone box at the origin gets what the
// compound of that one box would give it.
btVector3 PhysicsWorld::Inertia(const PhysicsBody& body, float mass) {
  btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube, for a body without solid shapes
  if (body.compound) {
    body.compound->calculateLocalInertia(mass, inertia);
  } else if (body.IsPlain()) {
    btVector3 low, high;
    body.childShapes[0]->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = (high - low) * 0.5f * 2.0f;
    const btScalar x2 = size.x() * size.x(), y2 = size.y() * size.y(), z2 = size.z() * size.z();
    inertia = btVector3(y2 + z2, x2 + z2, x2 + y2) * (mass / 12.0f);
  }
  return inertia;
}

// The smallest half extent of the body's convex shapes: a body that moves less than that in
// a step cannot reach so far into an obstacle that its contacts push it through.
float PhysicsWorld::SweepThreshold(const PhysicsBody& body) {
  float smallest = 0;
  for (const auto& shape : body.childShapes) {
    if (!shape->isConvex()) continue;
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    const float least = half[half.minAxis()];
    if (least > 0 && (smallest == 0 || least < smallest)) smallest = least;
  }
  return smallest;
}

bool PhysicsWorld::SameShapes(const PhysicsBody& body) const {
  if (body.wanted != body.children) return false;
  if (!body.compound && !(body.IsPlain() && PlainFits(body, body.wantedSignatures))) return false;
  for (size_t i = 0; i < body.signatures.size(); ++i) {
    const auto& now = body.wantedSignatures[i];
    const auto& built = body.signatures[i];
    if (!now.SameForm(built)) return false;
  }
  return true;
}

void PhysicsWorld::Replace(PhysicsBody& body) {
  const btTransform pose = body.Placed(ToBt(body.lastPosition, body.lastRotation));
  body.collisionObject->setWorldTransform(pose);
  body.collisionObject->setInterpolationWorldTransform(pose);
}

// Only where the shapes sit in the body changed (a steered or animated part): move them
// in place, keeping the body, its contacts and its place in the world.
void PhysicsWorld::MoveChildren(PhysicsBody& body) {
  if (body.IsPlain()) {
    const auto& s = body.wantedSignatures[0];
    body.signatures[0] = s;
    body.SetOffset(ToBt(s.position, s.rotation));
    Replace(body);
  } else {
    for (size_t i = 0; i < body.signatures.size(); ++i) {
      const auto& s = body.wantedSignatures[i];
      if (s == body.signatures[i]) continue;
      body.compound->updateChildTransform(static_cast<int>(i), ToBt(s.position, s.rotation), false);
      body.signatures[i] = s;
    }
    body.compound->recalculateLocalAabb();
  }
  body.builtMass = -1;  // the inertia follows the shapes
  if (body.group != 0) world_->updateSingleAabb(body.collisionObject.get());
}

void PhysicsWorld::Rebuild(PhysicsBody& body) {
  ++shapeBuilds_;
  RemoveFromWorld(body);
  body.children = body.wanted;
  body.signatures = body.wantedSignatures;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  for (const auto& s : body.signatures) shapes.push_back(ShapeBuilder::Build(s));
  std::unique_ptr<btCompoundShape> compound;
  btTransform offset = btTransform::getIdentity();
  // A body without solid colliders still moves; it just touches nothing.
  btCollisionShape* shape = &emptyShape_;
  if (PlainFits(body, body.signatures)) {
    shape = shapes[0].get();
    offset = ToBt(body.signatures[0].position, body.signatures[0].rotation);
  } else if (!shapes.empty()) {
    compound = std::make_unique<btCompoundShape>();
    for (size_t i = 0; i < shapes.size(); ++i)
      compound->addChildShape(ToBt(body.signatures[i].position, body.signatures[i].rotation), shapes[i].get());
    shape = compound.get();
  }
  const bool moved = !(offset == body.offset);
  body.SetOffset(offset);
  if (!body.collisionObject) {
    TakePose(body);
    btTransform pose = body.Placed(ToBt(body.lastPosition, body.lastRotation));
    if (body.kind == PhysicsBody::Kind::Rigid) {
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
      info.m_startWorldTransform = pose;
      body.collisionObject = std::make_unique<btRigidBody>(info);
    } else {
      body.collisionObject = std::make_unique<btCollisionObject>();
      body.collisionObject->setWorldTransform(pose);
    }
    body.collisionObject->setInterpolationWorldTransform(pose);
    body.collisionObject->setUserPointer(&body);
    body.collisionObject->setUserIndex(PhysicsBody::kUserIndex);
  } else if (moved) {
    Replace(body);  // only ever a body that is not dynamic: a dynamic one has no offset
  }
  body.collisionObject->setCollisionShape(shape);
  body.compound = std::move(compound);
  body.childShapes = std::move(shapes);
  body.builtMass = -1;  // inertia follows the new shape
}

void PhysicsWorld::UpdateMode(PhysicsBody& body) {
  // A body turned dynamic or kinematic may need its shape plain or in a compound now.
  if (body.collisionObject && body.IsPlain() != PlainFits(body, body.signatures)) {
    body.wanted = body.children;
    body.wantedSignatures = body.signatures;
    Rebuild(body);
  }
  int group, mask, flags;
  bool ownerKinematic = body.rb && body.rb->isKinematic;
  body.modeKinematic = ownerKinematic;
  switch (body.kind) {
    case PhysicsBody::Kind::Static:
      group = PhysicsBody::kStaticGroup, mask = PhysicsBody::kDynamicGroup;
      flags = btCollisionObject::CF_STATIC_OBJECT;
      break;
    case PhysicsBody::Kind::Trigger:
      group = PhysicsBody::kTriggerGroup | (!body.rb         ? PhysicsBody::kStaticGroup
                                            : ownerKinematic ? PhysicsBody::kKinematicGroup
                                                             : PhysicsBody::kDynamicGroup);
      mask = body.rb ? PhysicsBody::kAllGroups : PhysicsBody::kKinematicGroup | PhysicsBody::kDynamicGroup;
      flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
              (body.rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
      break;
    default:
      group = ownerKinematic ? PhysicsBody::kKinematicGroup : PhysicsBody::kDynamicGroup;
      mask = ownerKinematic ? PhysicsBody::kDynamicGroup | PhysicsBody::kTriggerGroup : PhysicsBody::kAllGroups;
      flags = ownerKinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0;
      break;
  }
  if (group == body.group && mask == body.mask && flags == body.flags) return;
  RemoveFromWorld(body);
  body.group = group, body.mask = mask, body.flags = flags;
  body.builtMass = -1;
  AddToWorld(body);
}

void PhysicsWorld::AddToWorld(PhysicsBody& body) {
  btCollisionObject* o = body.collisionObject.get();
  if (body.group == 0) return;  // mode not decided yet; UpdateMode adds it
  o->setCollisionFlags(body.flags);
  // Static objects sleep, so that the step leaves their bounds alone (they are updated when
  // they are moved); everything else stays awake.
  o->forceActivationState(body.flags & btCollisionObject::CF_STATIC_OBJECT ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  if (btRigidBody* rb = body.Rigid()) {
    rb->setDamping(0, 0);
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
    if (body.IsKinematic()) {
      rb->setMassProps(0, btVector3(0, 0, 0));
      rb->setLinearVelocity(btVector3(0, 0, 0));
      rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
      float mass = std::max(body.rb->mass, kMinMass);
      rb->setMassProps(mass, Inertia(body, mass));
      body.builtMass = mass;
    }
    body.sweepThreshold = body.IsDynamic() ? SweepThreshold(body) : 0;
    rb->updateInertiaTensor();
    world_->addRigidBody(rb, body.group, body.mask);
  } else {
    world_->addCollisionObject(o, body.group, body.mask);
  }
}

void PhysicsWorld::RemoveFromWorld(PhysicsBody& body) {
  if (!body.collisionObject || body.group == 0) return;
  if (btRigidBody* rb = body.Rigid()) world_->removeRigidBody(rb);
  else world_->removeCollisionObject(body.collisionObject.get());
  body.group = 0;
  body.mask = 0;
  body.flags = -1;
}

// Takes the transforms' poses: static, trigger and kinematic objects follow them, and a
// dynamic body whose transform was moved in code jumps there.
void PhysicsWorld::SyncPoses() {
  for (auto& ptr : bodies_) {
    PhysicsBody& body = *ptr;
    body.layer = PhysicsBody::LayerOf(*body.go);
    // Local values nobody wrote since give the very pose last taken.
    if (body.poseChange == 0) continue;
    body.poseChange = 0;
    const Vector3 lastPosition = body.lastPosition;
    const Quaternion lastRotation = body.lastRotation;
    TakePose(body);
    if (body.lastPosition == lastPosition && body.lastRotation == lastRotation) continue;
    btTransform pose = ToBt(body.lastPosition, body.lastRotation);
    if (body.IsDynamic()) body.Rigid()->setCenterOfMassTransform(pose);
    else body.collisionObject->setWorldTransform(body.Placed(pose));
    world_->updateSingleAabb(body.collisionObject.get());
  }
}

void PhysicsWorld::Step(float dt) {
  ++steps_;
  if (!(dt > 0)) return;
  Refresh();
  PrepareBodies(dt);
  auto native = std::chrono::steady_clock::now();
  world_->stepSimulation(dt, 0, dt);
  nativeStepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - native).count();
  WriteBack();
  contacts_.Collect(*dispatcher_);
}

void PhysicsWorld::PrepareBodies(float dt) {
  for (PhysicsBody* ptr : rigid_) {
    PhysicsBody& body = *ptr;
    Rigidbody& rb = *body.rb;
    if (!rb.isKinematic) {
      PrepareDynamic(body, dt);
      continue;
    }
    RigidbodyAccess::ClearPending(rb);  // a kinematic body ignores forces
    btRigidBody* o = body.Rigid();
    const Vector3* movePosition = RigidbodyAccess::MovePosition(rb);
    const Quaternion* moveRotation = RigidbodyAccess::MoveRotation(rb);
    if (movePosition || moveRotation) {
      Vector3 p = movePosition ? *movePosition : body.lastPosition;
      Quaternion r = moveRotation ? *moveRotation : body.lastRotation;
      o->setWorldTransform(body.Placed(btTransform(body.BasisOf(r), ToBt(p))));
    }
    // Bullet derives the kinematic velocity from the same two poses during the step.
    Vector3 from = FromBt(body.ObjectOrigin(o->getInterpolationWorldTransform()));
    body.stepVelocity = (FromBt(body.ObjectOrigin(o->getWorldTransform())) - from) / dt;
  }
}

void PhysicsWorld::PrepareDynamic(PhysicsBody& body, float dt) {
  Rigidbody& rb = *body.rb;
  btRigidBody* o = body.Rigid();
  float mass = std::max(rb.mass, kMinMass);
  if (mass != body.builtMass) {
    o->setMassProps(mass, Inertia(body, mass));
    o->updateInertiaTensor();
    body.builtMass = mass;
  }
  auto lin = [&rb](ForceMode m) { return RigidbodyAccess::PendingLinear(rb, m); };
  auto ang = [&rb](ForceMode m) { return RigidbodyAccess::PendingAngular(rb, m); };
  Vector3 v = rb.velocity;
  Vector3 w = rb.angularVelocity;
  if (RigidbodyAccess::HasPending(rb)) {
    // Summed left to right, as written: the order of the additions is part of the result.
    v = v + (lin(ForceMode::Force) / mass + lin(ForceMode::Acceleration)) * dt + lin(ForceMode::Impulse) / mass +
        lin(ForceMode::VelocityChange);
    btVector3 torqueImpulse = ToBt(ang(ForceMode::Force) * dt + ang(ForceMode::Impulse));
    w = w + FromBt(o->getInvInertiaTensorWorld() * torqueImpulse) + ang(ForceMode::Acceleration) * dt +
        ang(ForceMode::VelocityChange);
    RigidbodyAccess::ClearPending(rb);
  }
  if (rb.useGravity) v += gravity_ * dt;
  v = v * std::max(0.0f, 1.0f - rb.drag * dt);
  w = w * std::max(0.0f, 1.0f - rb.angularDrag * dt);
  o->setLinearVelocity(ToBt(v));
  o->setAngularVelocity(ToBt(w));
  body.stepVelocity = v;
}

void PhysicsWorld::WriteBack() {
  for (PhysicsBody* ptr : rigid_) {
    PhysicsBody& body = *ptr;
    btRigidBody* o = body.Rigid();
    Rigidbody& rb = *body.rb;
    Transform* t = body.place;
    if (rb.isKinematic) {
      if (const Vector3* p = RigidbodyAccess::MovePosition(rb)) t->SetPosition(*p);
      if (const Quaternion* r = RigidbodyAccess::MoveRotation(rb)) t->SetRotation(*r);
      RigidbodyAccess::ClearMoves(rb);
      rb.velocity = body.stepVelocity;
    } else {
      const btTransform& pose = o->getWorldTransform();
      t->SetPosition(FromBt(pose.getOrigin()));
      t->SetRotation(FromBt(pose.getRotation()));
      rb.velocity = FromBt(o->getLinearVelocity());
    }
    rb.angularVelocity = FromBt(o->getAngularVelocity());
    // Read back, so that only a move made by game code differs before the next step.
    TakePose(body);
  }
}

// ---- queries ----

namespace {
// Rays up to this long walk the broadphase by their bounding box.
constexpr float kShortRay = 10.0f;

class LeafToQuery : public btDbvt::ICollide {
 public:
  explicit LeafToQuery(btBroadphaseRayCallback& query) : query_(query) {}
  void Process(const btDbvtNode* leaf) override { query_.process(static_cast<const btDbvtProxy*>(leaf->data)); }

 private:
  btBroadphaseRayCallback& query_;
};
}  // namespace

void PhysicsWorld::WalkBroadphase(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& query) {
  if ((to - from).length2() > kShortRay * kShortRay) {
    broadphase_->rayTest(from, to, query);
    return;
  }
  btVector3 low = from, high = from;
  low.setMin(to);
  high.setMax(to);
  const btDbvtVolume box = btDbvtVolume::FromMM(low, high);
  LeafToQuery leaves(query);
  for (btDbvt& set : broadphase_->m_sets) set.collideTVNoStackAlloc(set.m_root, box, boxWalkStack_, leaves);
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
  return triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_ : triggers == QueryTriggerInteraction::Collide;
}

bool PhysicsWorld::RayOf(Vector3 direction, float maxDistance, Vector3& unit, float& length) {
  unit = direction.Normalized();
  length = std::min(maxDistance, kMaxRayLength);
  return unit != Vector3::Zero() && length > 0;
}

RaycastHit PhysicsWorld::MakeHit(Vector3 origin, Vector3 dir, float length, float fraction, const btVector3& normal,
                                 Collider* collider, const PhysicsBody* body) {
  RaycastHit hit;
  hit.distance = fraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
  hit.collider = collider;
  hit.rigidbody = body ? body->rigidbody : Ref<Rigidbody>();
  hit.gameObject = collider->gameObject;
  return hit;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit& hit) {
  Vector3 dir;
  float length;
  if (!RayOf(direction, maxDistance, dir, length)) return false;
  RefreshForQuery();
  RayFilter filter(*this, layerMask, HitsTriggers(triggers));
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  NearestRayCallback nearest(from, to, filter);
  RayQuery query(from, to, nearest);
  WalkBroadphase(from, to, query);
  if (!nearest.collider) return false;
  hit = MakeHit(origin, dir, length, nearest.m_closestHitFraction, nearest.m_hitNormalWorld, nearest.collider, nearest.body);
  return true;
}

void PhysicsWorld::CastNativeRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) {
  RayQuery query(from, to, result);
  WalkBroadphase(from, to, query);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  Vector3 dir;
  float length;
  if (!RayOf(direction, maxDistance, dir, length)) return out;
  RefreshForQuery();
  RayFilter filter(*this, layerMask, HitsTriggers(triggers));
  RayCollector collector(filter);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  RayQuery query(from, to, collector);
  WalkBroadphase(from, to, query);
  std::stable_sort(collector.hits.begin(), collector.hits.end(),
                   [](const RayCollector::Hit& a, const RayCollector::Hit& b) { return a.fraction < b.fraction; });
  for (const auto& h : collector.hits) out.push_back(MakeHit(origin, dir, length, h.fraction, h.normal, h.collider, h.body));
  return out;
}
