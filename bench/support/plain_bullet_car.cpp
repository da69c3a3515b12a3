/*
 * Gathers the engine's wheel layout and the chassis body of a driven car into the description from
 * which a PlainBulletWorld builds its vehicle.
 */
#include "support/plain_bullet_car.h"

#include <iterator>
#include "platform/vehicle_kit.h"
#include "runtime/core/engine.h"
#include "runtime/physics/physics_world.h"
#include "runtime/vehicle/vehicle_body.h"

PlainBulletWorld::Car PlainBulletCarOf(Engine& engine, const VehicleController& controller) {
  PlainBulletWorld::Car car;
  const Rigidbody* rb = controller.gameObject->GetComponent<Rigidbody>();
  // A null chassis matches no object of the source world, so the plain world then gets no vehicle.
  car.chassis = rb ? engine.Physics().RigidOf(*rb) : nullptr;
  VehicleBody::Layout layout = VehicleBody::LayoutOf(controller);
  car.tuning = layout.tuning;
  car.connections.assign(std::begin(layout.connection), std::end(layout.connection));
  car.direction = layout.direction;
  car.axle = layout.axle;
  car.restLength = layout.restLength;
  car.radius = layout.radius;
  car.rollInfluence = layout.rollInfluence;
  // Half the rim force, shared evenly: torque 400, radius 0.4 and four wheels would give 125 each.
  car.engineForce = controller.maxEngineTorque / layout.radius / VehicleBody::Layout::kWheels * 0.5f;
  return car;
}
