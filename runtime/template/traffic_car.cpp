#include "platform/driving_template.h"
#include "platform/engine/game_object.h"

void TrafficCar::describe(TypeBuilder<TrafficCar>& t) {
  t.field("lane", &TrafficCar::lane)
      .field("speed", &TrafficCar::speed)
      .field("oncoming", &TrafficCar::oncoming)
      .field("currentSpeed", &TrafficCar::currentSpeed)
      .op("ChangeLines", &TrafficCar::ChangeLines);
}

// The traffic that owns the car decides where it may go; a car on its own stays put.
void TrafficCar::ChangeLines() {
  if (HighwayTraffic* traffic = traffic_.Get()) traffic->ChangeLane(*this);
}
