#include "apps/redline/autopilot.h"

#include <cmath>
#include "driving/kt_game_play_handler.h"
#include "driving/kt_horn_button.h"
#include "platform/driving_template.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "vitals/kt_pedal_button.h"
#include "vitals/nos_controller.h"

namespace {
constexpr float kLookAhead = 60.0f;       // m
constexpr float kMisjudgedLook = 18.0f;   // m
constexpr float kSafeGap = 25.0f;         // m
constexpr float kCarLength = 4.5f;        // m
constexpr float kStuckSpeed = 3.0f;       // km/h
constexpr int kStuckFrames = 90;          // 1.5 s of frames at 60 a second
constexpr int kBackUpFrames = 120;
constexpr float kFacingRoad = 0.7f;       // cosine of the heading to the road's direction
constexpr float kTurnSpeed = 15.0f;       // km/h
constexpr float kBoostFacing = 0.95f;     // the nitro only along the road
}  // namespace

Autopilot::Autopilot(uint32_t seed) : state_(seed * 2654435761u + 1u) {}

uint32_t Autopilot::Next() {
  // xorshift32: the autopilot's choices must not draw from the game's generator.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

void Autopilot::Hold(KT_PedalButton* button, bool down) {
  if (!button || button->pressing == down) return;
  if (down) button->Press();
  else button->Release();
}

// Only cars that some look ahead from `position` can count are kept (LookAhead makes the
// exact test); the margin of a metre keeps rounding at the edges on the safe side.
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
    if (along < -1.0f || along > kLookAhead + kCarLength + 1.0f) continue;
    traffic_.push_back({p.x, p.z});
  }
}

Autopilot::Gap Autopilot::LookAhead(float laneX, Vector3 position, float range) const {
  Gap gap;
  for (const Seen& car : traffic_) {
    if (std::fabs(car.x - laneX) > 1.9f) continue;
    float ahead = car.z - position.z - kCarLength;
    if (ahead < -kCarLength || ahead > range || ahead >= gap.ahead) continue;
    gap.ahead = ahead;
  }
  return gap;
}

float Autopilot::ChooseLane(Vector3 position, float currentLaneX) {
  static const std::vector<float> fallback{-6.0f, -2.0f, 2.0f, 6.0f};
  HighwayTraffic* traffic = lanesRef_.Get();
  const auto& lanes = traffic ? traffic->lanes : fallback;
  float range = misjudgeFrames_ > 0 ? kMisjudgedLook : kLookAhead;
  float best = currentLaneX, bestGap = LookAhead(currentLaneX, position, range).ahead;
  for (float lane : lanes) {
    if (std::fabs(lane - currentLaneX) > 4.5f) continue;  // one lane at a time
    float g = LookAhead(lane, position, range).ahead;
    if (g > bestGap + 10.0f) {
      best = lane;
      bestGap = g;
    }
  }
  return best;
}

float Autopilot::SteerTowards(Vector3 position, Vector3 forward, float targetX) const {
  float error = targetX + passOffset_ - position.x;
  // Turned away from the road's direction (after a spin): full lock round the nearer way.
  if (forward.z <= 0.0f) return forward.x > 0.0f || (forward.x == 0.0f && error < 0.0f) ? -1.0f : 1.0f;
  // Lateral drift from the heading: steer against the yaw as well as the offset.
  return Mathf::Clamp(error * 0.35f - forward.x * 2.5f, -1.0f, 1.0f);
}

void Autopilot::Steer(float steer) {
  auto* game = KT_GamePlayHandler::Instance();
  Hold(game->LeftBtn.Get(), steer < -0.15f);
  Hold(game->RightBtn.Get(), steer > 0.15f);
}

// Pressing the gas without moving (the nose against a rail or a car after a spin) for
// kStuckFrames starts kBackUpFrames of backing up with the wheels turned the other way,
// which swings the nose round towards the road.
bool Autopilot::BackingUp(const VehicleController& car, bool gasHeld) {
  if (backUpFrames_ > 0) {
    --backUpFrames_;
    return true;
  }
  stuckFrames_ = gasHeld && std::fabs(car.Speed()) < kStuckSpeed ? stuckFrames_ + 1 : 0;
  if (stuckFrames_ < kStuckFrames) return false;
  stuckFrames_ = 0;
  backUpFrames_ = kBackUpFrames;
  return true;
}

void Autopilot::Drive(KT_GamePlayHandler& game) {
  VehicleController* car = game.playerCarController.Get();
  if (!car || !game.gameStarted) return;
  Vector3 position = car->transform->Position();
  Survey(position);
  if (misjudgeFrames_ > 0) --misjudgeFrames_;
  else if (Chance() < 0.002f) misjudgeFrames_ = 90;  // now and then it looks too short a way ahead

  float laneX = targetLane_;
  Gap gap = LookAhead(laneX, position, kLookAhead);
  if (gap.ahead < kSafeGap) targetLane_ = ChooseLane(position, laneX);
  // Overtaking: lean towards the car in the next lane to pass it close.
  Gap left = LookAhead(targetLane_ - 4.0f, position, 12.0f), right = LookAhead(targetLane_ + 4.0f, position, 12.0f);
  passOffset_ = left.ahead < 8.0f ? -1.1f : right.ahead < 8.0f ? 1.1f : 0.0f;
  const Vector3 forward = car->transform->Forward();
  float steer = SteerTowards(position, forward, targetLane_);

  Gap own = LookAhead(targetLane_, position, kLookAhead);
  bool brake = own.ahead < 8.0f && car->Speed() > 40.0f;
  // Turning round after a spin goes slowly, so that the turn stays tight.
  bool coast = forward.z < kFacingRoad && car->Speed() > kTurnSpeed;
  KT_PedalButton* gas = game.GasBtn.Get();
  bool backing = BackingUp(*car, gas && gas->pressing && !brake);
  // Backwards the car turns the other way round.
  Steer(backing ? -steer : steer);
  Hold(gas, !backing && !brake && !coast);
  Hold(game.BrakeBtn.Get(), backing || brake);

  bool headingDown = !backing && forward.z > kBoostFacing;
  if (auto* nos = ::nosController::instance.Get(); nos && !nos->NosRUnning && headingDown && own.ahead > 120.0f &&
                                                   nos->nosAmount >= nosController::kBoostGauge &&
                                                   nos->NosCount > 0)
    if (nos->NosBtn) nos->NosBtn->Press();

  if (KT_HornButton* horn = hornRef_.Get()) {
    if (hornFrames_ > 0 && --hornFrames_ == 0) horn->Release();
    else if (hornFrames_ == 0 && own.ahead < 35.0f && Chance() < 0.01f) {
      horn->Press();
      hornFrames_ = 30;
    }
  }
}
