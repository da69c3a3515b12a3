/*
 * Rebuilds the collision objects of a given Bullet world as plain rigid bodies and leads them
 * along a recording. The constructor walks the source in order: Add splits an object into its
 * shapes, Copy clones them and AddBody makes the bodies, with a vehicle added on the chassis. Each
 * body keeps the index of its source object, by which Step finds its recorded state, so the state
 * arrays must follow the source's object order.
 */
#include "plain_bullet_world.h"

// The world keeps pointers to the dispatcher, broadphase, solver and configuration, which are
// declared before it so that they are built first and destroyed after it.
PlainBulletWorld::PlainBulletWorld(const btCollisionWorld& source, const ObjectState* start, const Car& car,
                                   const btVector3& gravity)
    : world_(std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_)) {
  world_->setGravity(gravity);
  // Bounds of sleeping objects (the static ones) are not brought up to date every step.
  world_->setForceUpdateAllAabbs(false);
  const btCollisionObjectArray& objects = source.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const size_t index = static_cast<size_t>(i);
    Add(*objects[i], index, start[index].pose);
    // A dynamic object yields exactly one body in Add, so the last entry is the chassis itself.
    if (objects[i] == car.chassis) AddVehicle(*bodies_.back().rigid, car);
  }
}

// Members declared after world_ are destroyed before it, so the vehicle and bodies are taken out
// first; otherwise the world's own destructor would reach freed bodies.
PlainBulletWorld::~PlainBulletWorld() {
  if (vehicle_) world_->removeAction(vehicle_.get());
  for (auto it = bodies_.rbegin(); it != bodies_.rend(); ++it) world_->removeRigidBody(it->rigid);
}

// The result stays owned by shapes_; growth of that vector moves only the owning pointers, so the
// addresses held by bodies and compounds remain valid.
btCollisionShape* PlainBulletWorld::Copy(const btCollisionShape& shape) {
  std::unique_ptr<btCollisionShape> copy;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      // btBoxShape takes outer half extents and subtracts its margin itself. Passing the extents
      // with margin keeps the size: 1.0 is stored as 0.96 at a margin of 0.04.
      copy = std::make_unique<btBoxShape>(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius());
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      // The constructors want the full length between the cap centres, without the caps: a half
      // height of 0.5 becomes 1.0.
      const btScalar r = capsule.getRadius(), height = 2 * capsule.getHalfHeight();
      const int axis = capsule.getUpAxis();
      if (axis == 0) copy = std::make_unique<btCapsuleShapeX>(r, height);
      else if (axis == 1) copy = std::make_unique<btCapsuleShape>(r, height);
      else copy = std::make_unique<btCapsuleShapeZ>(r, height);
      break;
    }
    // Other shape types become an empty shape, which collides with nothing.
    default: copy = std::make_unique<btEmptyShape>(); break;
  }
  shapes_.push_back(std::move(copy));
  return shapes_.back().get();
}

// A static or kinematic object becomes one plain body per shape, placed where the shape
// sits; a dynamic one keeps its centre of mass, so shapes off it go into a compound.
void PlainBulletWorld::Add(const btCollisionObject& object, size_t index, const btTransform& pose) {
  const btCollisionShape& shape = *object.getCollisionShape();
  std::vector<std::pair<const btCollisionShape*, btTransform>> parts;
  if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      parts.emplace_back(compound.getChildShape(i), compound.getChildTransform(i));
  } else {
    parts.emplace_back(&shape, btTransform::getIdentity());
  }
  if (object.isStaticOrKinematicObject()) {
    for (const auto& [part, offset] : parts) AddBody(object, index, pose, offset, Copy(*part));
    return;
  }
  // A single centred shape needs no compound; a single shape off the centre still does.
  if (parts.size() == 1 && parts[0].second == btTransform::getIdentity()) {
    AddBody(object, index, pose, btTransform::getIdentity(), Copy(*parts[0].first));
    return;
  }
  auto compound = std::make_unique<btCompoundShape>();
  for (const auto& [part, offset] : parts) compound->addChildShape(offset, Copy(*part));
  shapes_.push_back(std::move(compound));
  AddBody(object, index, pose, btTransform::getIdentity(), shapes_.back().get());
}

btRigidBody& PlainBulletWorld::AddBody(const btCollisionObject& object, size_t index, const btTransform& pose,
                                       const btTransform& offset, btCollisionShape* shape) {
  const btRigidBody* source = btRigidBody::upcast(&object);
  const bool dynamic = !object.isStaticOrKinematicObject() && source && source->getInvMass() > 0;
  // Bullet stores the inverse mass, so 0.001 gives back 1000. Mass zero makes the body static to
  // Bullet.
  const btScalar mass = dynamic ? 1 / source->getInvMass() : 0;
  btVector3 inertia(0, 0, 0);
  if (dynamic) shape->calculateLocalInertia(mass, inertia);
  motionStates_.push_back(std::make_unique<btDefaultMotionState>(pose * offset));
  btRigidBody::btRigidBodyConstructionInfo info(mass, motionStates_.back().get(), shape, inertia);
  rigidBodies_.push_back(std::make_unique<btRigidBody>(info));
  btRigidBody& body = *rigidBodies_.back();
  const bool kinematic = object.isKinematicObject();
  // Set before the body is added, because Bullet puts zero-mass bodies to sleep on adding unless
  // deactivation is disabled, and it does not read the motion state of a sleeping kinematic body.
  if (kinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setActivationState(DISABLE_DEACTIVATION);
  }
  if (!object.hasContactResponse())
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  world_->addRigidBody(&body);
  bodies_.push_back({index, offset, &body, object.isStaticObject(), kinematic});
  return body;
}

void PlainBulletWorld::AddVehicle(btRigidBody& chassis, const Car& car) {
  chassis.setActivationState(DISABLE_DEACTIVATION);
  raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(world_.get());
  btRaycastVehicle::btVehicleTuning tuning = car.tuning;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);
  for (size_t i = 0; i < car.connections.size(); ++i) {
    btWheelInfo& wheel =
        vehicle_->addWheel(car.connections[i], car.direction, car.axle, car.restLength, car.radius, tuning, i < 2);
    wheel.m_rollInfluence = car.rollInfluence;
  }
  // Bullet keeps a wheel's engine force until it is set again, so once is enough for all steps.
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) vehicle_->applyEngineForce(car.engineForce, i);
  world_->addAction(vehicle_.get());
}

void PlainBulletWorld::Step(const ObjectState* before, const ObjectState* after, float dt) {
  for (const Body& b : bodies_) {
    // Kinematic is tested first, since a kinematic object can carry Bullet's static flag as well.
    // Only its motion state is written: Bullet reads the new pose in the step and derives the
    // velocity from the change, so 0.1 in a step of 0.02 counts as 5 per second.
    if (b.isKinematic) {
      b.rigid->getMotionState()->setWorldTransform(after[b.source].pose * b.offset);
    } else if (b.isStatic) {
      const btTransform pose = after[b.source].pose * b.offset;
      if (pose == b.rigid->getWorldTransform()) continue;
      b.rigid->setWorldTransform(pose);
      b.rigid->getMotionState()->setWorldTransform(pose);
      // The world refreshes the bounds of active bodies only, so a moved static body would
      // otherwise keep its old bounds in the broadphase.
      world_->updateSingleAabb(b.rigid);
    } else {
      // Restarting from the recorded state at every step keeps differences between the two worlds
      // from adding up.
      const ObjectState& s = before[b.source];
      b.rigid->setCenterOfMassTransform(s.pose * b.offset);
      b.rigid->setLinearVelocity(s.linear);
      b.rigid->setAngularVelocity(s.angular);
    }
  }
  // With zero substeps Bullet takes dt as one whole step and carries no remainder into the next
  // call.
  world_->stepSimulation(dt, 0, dt);
  if (vehicle_)
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) wheelContacts_ += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
}
