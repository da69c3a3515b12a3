#include "apps/redline/autopilot.h"

#include <algorithm>
#include <cmath>
#include "driving/kt_game_play_handler.h"
#include "driving/kt_horn_button.h"
#include "driving/kt_player_handler.h"
#include "platform/driving_template.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "vitals/kt_pedal_button.h"
#include "vitals/nos_controller.h"

namespace {
constexpr float kKmhToMs = 1.0f / 3.6f;
constexpr float kSurveyAhead = 260.0f;   // m: an oncoming car closes that in about 3.5 s
constexpr float kSurveyBehind = 8.0f;    // m: cars alongside count for a lane change
constexpr float kSideRoom = 0.3f;        // m kept between two cars side by side
constexpr float kPassRoom = 0.6f;        // m between the sides when passing close
constexpr float kNearMissRay = 2.0f;     // m from the car's centre to each side
constexpr float kLeanSpeed = 17.0f;      // m/s, above the near-miss speed
constexpr float kLeanCloser = 2.0f;      // m/s faster than the car passed
constexpr float kLaneWidth = 4.0f;       // m between lane centres
constexpr float kClear = 99.0f;          // s, nothing in reach
constexpr float kWantPass = 3.5f;        // s to the car ahead that starts a lane change
constexpr float kJudgeSpeed = 30.0f;     // m/s, the least speed lanes are judged at: a car
                                         // followed at its own speed still holds the car up
constexpr float kMisjudgedLook = 18.0f;  // m: while misjudging, cars farther ahead go unseen
constexpr float kMergeRoom = 2.0f;       // s a lane must offer to be moved into
constexpr float kAgainstRoom = 4.5f;     // s an oncoming lane must offer to be taken
constexpr float kLeaveAgainst = 3.0f;    // s to an oncoming car in the lane held: get out of its way
constexpr float kBrakeAgainst = 2.0f;    // s to an oncoming car in the car's path: brake as well
constexpr float kAlongside = 0.3f;       // s: a car this close in time is beside the car
constexpr float kCoastDecel = 2.0f;      // m/s² of braking the car ahead asks for: gas off
constexpr float kBrakeDecel = 4.0f;      // m/s²: brake
constexpr float kBoostRoom = 6.0f;       // s of clear lane for the nitro
constexpr float kFacingRoad = 0.7f;      // cosine of the heading to the road's direction
constexpr float kTurnRound = 1.2f;       // rad off the road's direction: turn round at full lock
constexpr float kTurnSpeed = 15.0f;      // km/h, the most for turning round
constexpr float kBoostFacing = 0.95f;    // the nitro only along the road
constexpr float kMaxYaw = 0.35f;         // rad, the steepest heading taken to reach a lane
constexpr float kLaneTime = 1.2f;        // s in which a lateral error is to be closed
constexpr float kYawTime = 0.3f;         // s in which a heading error is to be closed
constexpr float kSteerHalfSpeed = 5.0f;  // m/s at which the kit halves the steering lock
constexpr float kWheelbaseShare = 0.62f; // of the body's length

struct Ahead {
  float seconds = kClear;  // until the car reaches the nearest car in the lane
  float decel = 0.0f;      // m/s² that stopping short of it needs
};

// A car at `z` going `vz` m/s, seen from `position` going `speed` m/s along the road;
// `length` is the centre-to-centre distance of the two nose to tail.
Ahead Reach(float position, float speed, float z, float vz, float length) {
  Ahead a;
  float gap = z - position;
  if (gap < -length) return a;  // behind: cars of the lane's own direction brake for the player
  float free = gap - length;
  // Alongside: no room to move over; stopping helps only against a car in front.
  if (free <= 0.0f) return {0.0f, gap > 0.0f ? 1e9f : 0.0f};
  float closing = speed - vz;
  a.seconds = free / std::max(closing, 0.5f);
  a.decel = closing > 0.0f ? closing * closing / (2.0f * free) : 0.0f;
  return a;
}
}  // namespace

Autopilot::Autopilot(uint32_t seed) : state_(seed * 2654435761u + 1u) {}

uint32_t Autopilot::Next() {
  // xorshift32: the autopilot's choices must not draw from the game's generator.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

void Autopilot::Hold(PedalButton* button, bool down) {
  if (!button || button->pressing == down) return;
  if (down) button->OnPress();
  else button->OnRelease();
}

void Autopilot::StartRun(KT_GamePlayHandler& game) {
  run_ = &game;
  lanesRef_ = nullptr;
  hornRef_ = nullptr;
  rescue_ = PilotRescue();
  passOffset_ = 0.0f;
  misjudgeFrames_ = hornFrames_ = againstFrames_ = 0;
  targetLane_ = 2.0f;
}

void Autopilot::Survey(Vector3 position) {
  // The scene's traffic and horn are looked up once per scene, then read through handles.
  if (!lanesRef_) lanesRef_ = FindObjectOfType<HighwayTraffic>();
  if (!hornRef_) hornRef_ = FindObjectOfType<KT_HornButton>();
  traffic_.clear();
  HighwayTraffic* lanes = lanesRef_.Get();
  if (!lanes) return;
  for (const Ref<TrafficCar>& ref : lanes->Cars()) {
    TrafficCar* car = ref.Get();
    if (!car || !car->gameObject->activeInHierarchy()) continue;
    Vector3 p = car->transform->Position();
    float along = p.z - position.z;
    // Misjudging, it overlooks the slow cars farther ahead; oncoming ones it always sees.
    float look = misjudgeFrames_ > 0 && !car->oncoming ? kMisjudgedLook : kSurveyAhead;
    if (along < -kSurveyBehind || along > look) continue;
    float vz = car->currentSpeed * kKmhToMs * (car->oncoming ? -1.0f : 1.0f);
    Vector3 size{1.8f, 1.5f, 4.5f};
    if (auto* box = car->gameObject->GetComponent<BoxCollider>()) size = box->Size();
    traffic_.push_back({p.x, p.z, vz, size.x * 0.5f, size.z * 0.5f});
  }
}

Autopilot::LaneView Autopilot::View(float laneX, Vector3 position, float speed) const {
  LaneView view;
  for (const Seen& car : traffic_) {
    if (std::fabs(car.x - laneX) > car.halfWidth + halfWidth_ + kSideRoom) continue;
    float t = Reach(position.z, speed, car.z, car.vz, car.halfLength + halfLength_).seconds;
    view.seconds = std::min(view.seconds, t);
    if (car.vz < 0.0f) view.oncoming = std::min(view.oncoming, t);
  }
  return view;
}

// An oncoming car close in time outweighs any car going the lane's way, which the car can
// brake for; so does a car alongside, which leaves no room to move over.
float Autopilot::Score(const LaneView& view) {
  if (view.seconds < kAlongside) return -200.0f;
  if (view.oncoming < kLeaveAgainst) return view.oncoming - 100.0f;
  return view.seconds;
}

float Autopilot::ChooseLane(Vector3 position, float speed, float currentLaneX) {
  HighwayTraffic* traffic = lanesRef_.Get();
  if (!traffic) return currentLaneX;
  speed = std::max(speed, kJudgeSpeed);
  LaneView own = View(currentLaneX, position, speed);
  bool threatened = own.oncoming < kLeaveAgainst;
  bool againstLane = traffic->twoWay && currentLaneX <= 0.0f;
  float best = currentLaneX, bestScore = Score(own);
  for (float lane : traffic->lanes) {
    if (lane == currentLaneX || std::fabs(lane - currentLaneX) > 4.5f) continue;  // one lane at a time
    LaneView view = View(lane, position, speed);
    float score = Score(view);
    bool oncomingLane = traffic->twoWay && lane <= 0.0f;
    bool take;
    // Out of an oncoming car's path towards the lanes of the car's own direction whatever
    // they hold (a car going their way can be braked for); deeper only into a clear lane.
    if (threatened) take = score > bestScore + 0.2f && (lane > currentLaneX || view.oncoming > kAgainstRoom);
    // Into the oncoming lane next to the car's own lanes only while it is clear for long,
    // and when wanted or held up; from there the way back is one lane.
    else if (oncomingLane)
      take = lane > -kLaneWidth && misjudgeFrames_ == 0 && view.oncoming > kAgainstRoom && view.seconds > kAgainstRoom &&
             (againstFrames_ > 0 || own.seconds < kWantPass) && score > bestScore + 1.0f;
    else if (againstLane && againstFrames_ == 0) take = view.seconds > kMergeRoom && score > bestScore - 1.0f;  // back
    else take = own.seconds < kWantPass && view.seconds > kMergeRoom && score > bestScore + 1.0f;
    if (take) {
      best = lane;
      bestScore = score;
    }
  }
  return best;
}

// Overtaking a car of the same direction in the next lane, the car moves over towards it
// until their sides are kPassRoom apart, within reach of the near-miss ray; 0 when no car
// is being passed.
float Autopilot::PassOffset(Vector3 position, float speed) const {
  if (speed < kLeanSpeed) return 0.0f;
  for (const Seen& c : traffic_) {
    float side = c.x - targetLane_;
    if (c.vz < 0.0f || std::fabs(std::fabs(side) - kLaneWidth) > 1.0f || speed - c.vz < kLeanCloser) continue;
    float along = c.z - position.z;
    if (along < 0.0f || along > c.halfLength + halfLength_ + 8.0f) continue;
    float apart = c.halfWidth + halfWidth_ + kPassRoom;
    if (apart - halfWidth_ > kNearMissRay) continue;  // too wide a car to reach with the ray
    float lean = std::fabs(side) - apart;
    return lean > 0.0f ? std::copysign(lean, side) : 0.0f;
  }
  return 0.0f;
}

float Autopilot::SteerTowards(const VehicleController& car, float targetX) const {
  Vector3 position = car.transform->Position(), forward = car.transform->Forward();
  float yaw = std::atan2(forward.x, forward.z);  // rad, positive heading right (+x)
  float error = targetX + passOffset_ - position.x;
  // Turned far from the road's direction (after a spin): full lock round the nearer way.
  if (std::fabs(yaw) > kTurnRound) return yaw > 0.0f ? -1.0f : 1.0f;
  float v = std::max(std::fabs(car.Speed()) * kKmhToMs, 3.0f);
  float wantedYaw = std::asin(Mathf::Clamp(error / (kLaneTime * v), -std::sin(kMaxYaw), std::sin(kMaxYaw)));
  float yawRate = (wantedYaw - yaw) / kYawTime;
  // The yaw rate full lock gives at this speed: the kit's lock falls with the square of it.
  float relative = v / kSteerHalfSpeed;
  float lock = car.steerAngle * Mathf::Deg2Rad / (1.0f + relative * relative);
  float wheelbase = std::max(car.chassisSize.z * kWheelbaseShare, 1.0f);
  float fullLockRate = v * std::tan(lock) / wheelbase;
  return Mathf::Clamp(yawRate / std::max(fullLockRate, 1e-3f), -1.0f, 1.0f);
}

// A held button's input rises, a released one falls: pressing and releasing from frame to
// frame holds the input near the wanted share of full lock, as a player's quick taps do.
void Autopilot::Steer(KT_GamePlayHandler& game, float steer) {
  PedalButton* left = game.LeftBtn.Get();
  PedalButton* right = game.RightBtn.Get();
  PedalButton* on = steer < 0.0f ? left : right;
  PedalButton* off = steer < 0.0f ? right : left;
  Hold(off, false);
  if (on) Hold(on, on->input < std::fabs(steer));
}

void Autopilot::Boost(bool clear) {
  auto* nos = ::nosController::instance.Get();
  if (nos && !nos->NosRUnning && clear && nos->nosAmount >= nosController::kBoostGauge && nos->NosCount > 0 && nos->NosBtn)
    nos->NosBtn->Press();
}

void Autopilot::Honk(float ahead) {
  KT_HornButton* horn = hornRef_.Get();
  if (!horn) return;
  if (hornFrames_ > 0 && --hornFrames_ == 0) horn->Release();
  else if (hornFrames_ == 0 && ahead < 3.0f && Chance() < 0.01f) {
    horn->Press();
    hornFrames_ = 30;
  }
}

// Only cars going the car's way can be braked for; the nearest of any kind counts for time.
Autopilot::Path Autopilot::PathAhead(Vector3 position, float speed) const {
  Path path;
  for (const Seen& c : traffic_) {
    if (std::fabs(c.x - position.x) > c.halfWidth + halfWidth_ + kSideRoom) continue;
    Ahead a = Reach(position.z, speed, c.z, c.vz, c.halfLength + halfLength_);
    if (c.vz >= 0.0f) path.decel = std::max(path.decel, a.decel);
    else path.oncoming = std::min(path.oncoming, a.seconds);
    path.seconds = std::min(path.seconds, a.seconds);
  }
  return path;
}

void Autopilot::Drive(KT_GamePlayHandler& game) {
  if (run_.Get() != &game) StartRun(game);
  VehicleController* car = game.playerCarController.Get();
  if (!car || !game.gameStarted) return;
  Vector3 position = car->transform->Position();
  const Vector3 forward = car->transform->Forward();
  float speed = std::max(car->Speed(), 0.0f) * kKmhToMs * std::max(forward.z, 0.0f);  // m/s down the road
  if (misjudgeFrames_ > 0) --misjudgeFrames_;
  else if (Chance() < 0.005f) misjudgeFrames_ = 120;  // now and then it looks too short a way ahead
  Survey(position);
  if (againstFrames_ > 0) --againstFrames_;
  else if (Chance() < 0.001f) againstFrames_ = 360;  // now and then it wants the oncoming lanes

  halfWidth_ = car->chassisSize.x * 0.5f;
  halfLength_ = car->chassisSize.z * 0.5f;
  // A new lane only once the last change is nearly done, unless the lane held is closing in.
  if (std::fabs(position.x - targetLane_ - passOffset_) < 1.5f || View(targetLane_, position, speed).oncoming < kLeaveAgainst)
    targetLane_ = ChooseLane(position, speed, targetLane_);
  passOffset_ = PassOffset(position, speed);
  float steer = SteerTowards(*car, targetLane_);

  Path own = PathAhead(position, speed);
  // An oncoming car does not brake: slowing down takes some of the closing speed away, but
  // standing in its path would be worse than steering out at speed.
  bool brake = (own.decel > kBrakeDecel && car->Speed() > 20.0f) || (own.oncoming < kBrakeAgainst && car->Speed() > 40.0f);
  // Turning round after a spin goes slowly, so that the turn stays tight.
  bool coast = own.decel > kCoastDecel || (forward.z < kFacingRoad && car->Speed() > kTurnSpeed);
  bool gas = !brake && !coast;

  PilotRescue::Act act = rescue_.Check(*car, gas, game.DrivenHandler() ? game.DrivenHandler()->score : 0.0f);
  if (act == PilotRescue::Act::GiveUp) {
    Hold(game.GasBtn.Get(), false);
    Hold(game.BrakeBtn.Get(), false);
    Steer(game, 0.0f);
    rescue_.PressGiveUp(game);
    return;
  }
  bool backing = act == PilotRescue::Act::BackUp;
  // Backwards the car turns the other way round.
  Steer(game, backing ? -steer : steer);
  Hold(game.GasBtn.Get(), gas && !backing);
  Hold(game.BrakeBtn.Get(), backing || brake);
  Boost(!backing && forward.z > kBoostFacing && own.seconds > kBoostRoom);
  Honk(own.seconds);
}
