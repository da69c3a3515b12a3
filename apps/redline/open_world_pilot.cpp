/*
 * Drives the open world by pressing the game's own pedal and panel buttons. Each Drive call first
 * deals with open panels, then either lets go of all four pedals while the car is held, or follows
 * a street. The place on the road is a street index, a direction of +1 or -1 and a distance along
 * the street in metres; PickStreet sets the first two from the car's position, and
 * ChooseAtJunction and the turn at a street's end change them. Timers count calls, not seconds,
 * and random choices come from a seeded generator.
 */
#include "apps/redline/open_world_pilot.h"

#include <cmath>
#include "core/pref_keys.h"
#include "driving/kt_game_play_handler.h"
#include "platform/engine/button.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/traffic_kit.h"
#include "platform/vehicle_kit.h"
#include "vitals/car_health_manager.h"
#include "vitals/fuel_panel.h"
#include "vitals/kt_pedal_button.h"

namespace {
// Divides km/h into m/s: 72 km/h / 3.6 = 20 m/s.
constexpr float kKmh = 3.6f;
constexpr float kTownSpeed = 60.0f;       // km/h
constexpr float kTurnSpeed = 28.0f;       // km/h through a turn
constexpr float kRoundSpeed = 18.0f;      // km/h while facing far off the lane
constexpr float kPlanAhead = 30.0f;       // m before a junction where a turn is planned
constexpr float kEndTurn = 18.0f;         // m from a street's end where it turns round
constexpr float kSteerFull = 25.0f;       // degrees of heading error for full lock
constexpr int kStuckFrames = 150;
constexpr int kWaitFrames = 180;  // frames stopped behind a car before driving on regardless
constexpr int kPushFrames = 120;
constexpr int kReverseFrames = 90;
constexpr int kDecideFrames = 60;         // frames an offer or a capture panel is read first
// Also the time a capture panel is given after the first claim before the plain one is pressed.
constexpr int kRefillRetry = 600;         // frames before an offer button is pressed again
// Decides which button the pilot presses; nothing here takes the money.
constexpr int kCashPrice = 1500;
// The long straight: the first street, north of the town.
constexpr int kStraight = 0;
constexpr float kStraightFrom = 250.0f, kStraightTo = 610.0f;  // m along it

// Drops the height so that distances, projections and angles are measured on the ground plane.
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Takes atan2 of the cross and dot products, so the lengths of the vectors do not matter. Facing
// +z with the target at +x gives a cross of -1 and a dot of 0, which is -90 degrees, negated to
// 90: to the right.
float SignedAngle(Vector3 from, Vector3 to) {
  const float a = std::atan2(from.x * to.z - from.z * to.x, from.x * to.x + from.z * to.z);
  return -a * Mathf::Rad2Deg;  // positive to the right
}
}  // namespace

OpenWorldPilot::OpenWorldPilot(uint32_t seed) : state_(seed * 2246822519u + 0x9e3779b9u) {
  // Zero must be avoided: the shifts and xors in Next would turn it into zero for ever.
  if (state_ == 0) state_ = 1;
}

// A xorshift step. Reordering the shifts or adding a draw anywhere changes all later choices for
// the same seed.
uint32_t OpenWorldPilot::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Forgets the scene's objects and the street. With car_ empty, the first car of the next scene is
// not counted as a swap. The tallies and the random state run on.
void OpenWorldPilot::Reset() {
  streets_ = nullptr;
  car_ = nullptr;
  street_ = -1;
  claimPending_ = slowShown_ = offerDecided_ = turnPlanned_ = false;
  offerFrames_ = captureFrames_ = stuckFrames_ = reverseFrames_ = refillWait_ = 0;
}

// Acts on a change of state, so it can be called each frame with the wanted state without sending
// repeated presses.
void OpenWorldPilot::Hold(PedalButton* button, bool down) {
  if (!button || button->pressing == down) return;
  if (down) button->OnPress();
  else button->OnRelease();
}

void OpenWorldPilot::Click(GameObject* object) {
  if (auto* button = object ? object->GetComponent<Button>() : nullptr) button->Click();
}

// Returns true while a panel or a car change has the pilot's attention. It returns false when it
// drives, but also when the car is held for another reason, such as Wasted or a refill in
// progress.
bool OpenWorldPilot::Drive(KT_GamePlayHandler& game) {
  if (!streets_) streets_ = FindObjectOfType<OpenWorldTraffic>(true);
  // car_ stays at the old car throughout a transition, so the comparison afterwards sees old
  // against new and counts one swap. The street is then picked again, as the new car may stand
  // elsewhere.
  if (game.PlayerCar && car_ && game.PlayerCar.Get() != car_.Get() && !game.Transitioning()) {
    ++tally_.swaps;
    street_ = -1;
  }
  if (!game.Transitioning()) car_ = game.PlayerCar;
  const bool busy = HandlePanels(game);
  VehicleController* car = game.playerCarController.Get();
  CarHealthManager* vitals = CarHealthManager::instance.Get();
  const bool held = busy || game.Wasted || game.Transitioning() || (vitals && (vitals->FuelRefilling || vitals->CarRepairing));
  if (held || !car || !game.gameStarted) {
    // Without this release, a pedal pressed on the last driving frame would stay pressed while the
    // car is held.
    for (PedalButton* b : {game.GasBtn.Get(), game.BrakeBtn.Get(), game.LeftBtn.Get(), game.RightBtn.Get()}) Hold(b, false);
    return busy || game.Transitioning();
  }
  if (worldActions) {
    MaybeEnterCar(game);
    MaybeRamp(game, *car);
  }
  FollowStreet(game, *car);
  return false;
}

// Runs on each Drive call, even while the car is held, since its clicks are what clear the panels.
// An offer popup does not count as busy, so the car drives on while one is shown.
bool OpenWorldPilot::HandlePanels(KT_GamePlayHandler& game) {
  if (refillWait_ > 0) --refillWait_;
  HandleCapture(game);
  HandleOffer(game);
  CarHealthManager* vitals = CarHealthManager::instance.Get();
  if (!vitals) return game.SpeedCameraActive;
  bool busy = HandleRefill(game, vitals->FuelPAnel.Get(), false);
  // The call stands to the left of the || so that the repair panel is handled even when the fuel
  // panel is already busy.
  busy = HandleRefill(game, vitals->RepairPanel.Get(), true) || busy;
  return busy || game.SpeedCameraActive;
}

// Pays by cash when the wallet holds the price, else by a rewarded ad; continues once done.
bool OpenWorldPilot::HandleRefill(KT_GamePlayHandler&, GameObject* holder, bool repair) {
  if (!holder || !holder->activeInHierarchy()) return false;
  auto* panel = holder->GetComponent<fuelPanel>();
  if (!panel) return false;
  // Checked before the purchase buttons and the wait, so a finished refill is left at once.
  if (panel->ContinueBtn && panel->ContinueBtn->activeSelf()) {
    Click(panel->ContinueBtn.Get());
    ++(repair ? tally_.repairs : tally_.refuels);
    return true;
  }
  // The panel is still open, so the car stays held while a pressed choice has time to take effect.
  if (refillWait_ > 0 || !panel->PurchaseBtns || !panel->PurchaseBtns->activeSelf()) return true;
  const bool cash = PlayerPrefs::GetInt(PrefKeys::Currency, 0) >= kCashPrice;
  Transform* choice = panel->PurchaseBtns->transform->Find(cash ? "Cash" : "Video");
  if (choice) Click(choice->gameObject);
  // One wait serves both panels and is counted down once per HandlePanels call. If the choice
  // brings nothing, a button is pressed again after 600 calls, with the cash checked anew.
  refillWait_ = kRefillRetry;
  return true;
}

void OpenWorldPilot::HandleOffer(KT_GamePlayHandler& game) {
  if (!game.isPopupActive || !game.popupPanel) {
    offerFrames_ = 0;
    offerDecided_ = false;
    return;
  }
  // The choice is drawn once per popup and kept; drawing it on each frame would let it flip before
  // the click.
  if (!offerDecided_) {
    offerDecided_ = true;
    acceptOffer_ = Chance() < 0.25f;
  }
  if (++offerFrames_ < kDecideFrames) return;
  Transform* choice = game.popupPanel->transform->Find(acceptOffer_ ? "Accept" : "Decline");
  if (choice) Click(choice->gameObject);
  ++(acceptOffer_ ? tally_.offersAccepted : tally_.offersDeclined);
}

void OpenWorldPilot::HandleCapture(KT_GamePlayHandler& game) {
  const bool slow = game.speedTooLowPnl && game.speedTooLowPnl->activeSelf();
  // Counts the moment the panel appears, not each frame it stays up.
  if (slow && !slowShown_) ++tally_.tooSlow;
  slowShown_ = slow;
  // A claim is counted when the camera mode has ended after the click, and game.Reward is read at
  // that point.
  if (claimPending_ && !game.SpeedCameraActive) {
    claimPending_ = false;
    ++tally_.captures;
    tally_.captureRewards += game.Reward;
  }
  if (!game.SpeedCameraActive || !game.SpeedCapturePanel || !game.SpeedCapturePanel->activeSelf()) {
    captureFrames_ = 0;
    return;
  }
  ++captureFrames_;
  // Tests for equality so the click happens once, on the 60th frame. If the panel is still up at
  // frame 660, the plain claim is pressed, also once.
  if (captureFrames_ == kDecideFrames) {
    claimPending_ = true;
    Transform* choice = game.SpeedCapturePanel->transform->Find(Chance() < 0.5f ? "ClaimMore" : "Claim");
    if (choice) Click(choice->gameObject);
  } else if (captureFrames_ == kDecideFrames + kRefillRetry) {  // the multiplied claim paid nothing
    if (Transform* plain = game.SpeedCapturePanel->transform->Find("Claim")) Click(plain->gameObject);
  }
}

void OpenWorldPilot::MaybeEnterCar(KT_GamePlayHandler& game) {
  if (!game.CarEnterButton || !game.CarEnterButton->activeSelf()) {
    declinedCar_ = false;
    return;
  }
  if (declinedCar_) return;
  // Set whichever way the draw goes. It is cleared when the enter button disappears, so staying
  // beside a car does not bring a new draw on each frame.
  declinedCar_ = true;  // one decision per time in reach
  if (Chance() < 0.5f) Click(game.CarEnterButton.Get());
}

// Runs before FollowStreet, so lastAlong_ is the value from the last driven frame. The cooldown
// runs down on frames that get this far, not while the car is held.
void OpenWorldPilot::MaybeRamp(KT_GamePlayHandler& game, const VehicleController& car) {
  if (rampCoolDown_ > 0) {
    --rampCoolDown_;
    return;
  }
  if (street_ != kStraight || direction_ < 0 || game.RampJumpsRem == 0 || car.Speed() < 50.0f) return;
  // Allows 100 m to 550 m along the straight, which leaves at least 60 m of it. The draw comes
  // last, so random numbers are used up when all other conditions hold.
  if (lastAlong_ < 100.0f || lastAlong_ > kStraightTo - 60.0f || Chance() > 0.01f) return;
  Click(game.RampBtn.Get());
  ++tally_.ramps;
  rampCoolDown_ = 900;
}

// Finds the street whose segment lies nearest and takes the direction the car already faces. The
// streets must not be empty, or street_ stays at -1.
void OpenWorldPilot::PickStreet(Vector3 position, Vector3 forward) {
  const OpenWorldTraffic& s = *streets_;
  float best = 1e9f;
  const size_t n = std::min(s.streetStarts.size(), s.streetEnds.size());
  for (size_t i = 0; i < n; ++i) {
    const Vector3 a = Flat(s.streetStarts[i]), b = Flat(s.streetEnds[i]);
    const Vector3 u = (b - a).Normalized();
    // Clamped to the segment: a car 30 m beyond the end of a street is 30 m away from it, not 0.
    const float along = Mathf::Clamp(Vector3::Dot(Flat(position) - a, u), 0.0f, (b - a).Magnitude());
    const float d = Vector3::Distance(a + u * along, Flat(position));
    if (d < best) {
      best = d;
      street_ = static_cast<int>(i);
      direction_ = Vector3::Dot(forward, u) >= 0 ? 1.0f : -1.0f;
    }
  }
  turnPlanned_ = false;
  junctionAlong_ = -1.0f;
  // Crossings lie at 0 or more along a street, so -100 rules none of them out.
  turnedAt_ = -100.0f;
}

// The nearest crossing ahead on the street; when it is near, a turn is planned now and then.
void OpenWorldPilot::ChooseAtJunction(float along) {
  const OpenWorldTraffic& s = *streets_;
  const size_t me = static_cast<size_t>(street_);
  const Vector3 a = Flat(s.streetStarts[me]), r = Flat(s.streetEnds[me]) - a;
  float nearest = 1e9f;
  int other = -1;
  float otherAlong = 0.0f;
  const size_t n = std::min(s.streetStarts.size(), s.streetEnds.size());
  for (size_t j = 0; j < n; ++j) {
    if (j == me) continue;
    const Vector3 q = Flat(s.streetStarts[j]), sv = Flat(s.streetEnds[j]) - q;
    // Solves a + t*r = q + u*sv for the two streets. With one from (0,0) to (100,0) and one from
    // (40,-20) to (40,20), cross is 4000, t = 0.4 and u = 0.5: they meet 40 m along the first and
    // 20 m along the second.
    const float cross = r.x * sv.z - r.z * sv.x;
    // Near-parallel streets have no usable crossing, and the divisions below need a cross well
    // away from zero.
    if (std::fabs(cross) < 1e-4f) continue;
    const Vector3 qp = q - a;
    const float t = (qp.x * sv.z - qp.z * sv.x) / cross, u = (qp.x * r.z - qp.z * r.x) / cross;
    if (t < 0 || t > 1 || u < 0 || u > 1) continue;
    const float at = t * r.Magnitude();
    // The direction makes this positive for what lies ahead: at 70 m heading backwards, a crossing
    // at 40 m is 30 m ahead.
    const float ahead = (at - along) * direction_;
    if (ahead > 0 && ahead < nearest && std::fabs(at - turnedAt_) > 3.0f) {
      nearest = ahead;
      other = static_cast<int>(j);
      otherAlong = u * sv.Magnitude();
    }
  }
  if (other < 0) return;
  const float at = along + nearest * direction_;
  if (nearest < kPlanAhead && junctionAlong_ != at) {
    junctionAlong_ = at;
    turnPlanned_ = Chance() < 0.45f;
  }
  if (turnPlanned_ && nearest < 1.5f) {  // at the crossing: onto the other street
    const size_t o = static_cast<size_t>(other);
    const float length = Vector3::Distance(Flat(s.streetStarts[o]), Flat(s.streetEnds[o]));
    float dir = Chance() < 0.5f ? 1.0f : -1.0f;
    // Avoids turning into a stub shorter than 36 m. At 80 m along a 100 m street 20 m remain, so
    // it heads back instead. On a street short on both sides the second check wins and it goes
    // forward.
    if (dir > 0 && length - otherAlong < 2 * kEndTurn) dir = -1.0f;
    if (dir < 0 && otherAlong < 2 * kEndTurn) dir = 1.0f;
    street_ = other;
    direction_ = dir;
    turnPlanned_ = false;
    junctionAlong_ = -1.0f;
    turnedAt_ = otherAlong;  // the crossing just taken is not taken again from the other side
  }
}

// Distance in metres to the nearest car in a strip 2.6 m to either side of the heading, or 99 when
// there is none. The heading must be a unit vector for the limits to be metres.
float OpenWorldPilot::TrafficAhead(Vector3 position, Vector3 heading) const {
  float room = 99.0f;
  const Vector3 side = Vector3::Cross(Vector3::Up(), heading);
  for (const OpenWorldTraffic::Car& c : streets_->Cars()) {
    if (!c.transform) continue;
    const Vector3 d = Flat(c.transform->Position() - position);
    const float ahead = Vector3::Dot(d, heading);
    if (ahead > 0 && ahead < room && std::fabs(Vector3::Dot(d, side)) < 2.6f) room = ahead;
  }
  return room;
}

float OpenWorldPilot::TargetSpeed(Vector3) const {
  // From 210 m to 610 m the drawn speed applies, even when a turn is planned.
  if (street_ == kStraight && direction_ > 0 && lastAlong_ > kStraightFrom - 40.0f && lastAlong_ < kStraightTo)
    return straightSpeed_;
  return turnPlanned_ ? kTurnSpeed : kTownSpeed;
}

// Turns the car's place on its street into pedal states: place, junction and end of street, aim
// point, wanted speed, then the buttons. Each limit below can lower the wanted speed but not raise
// it.
void OpenWorldPilot::FollowStreet(KT_GamePlayHandler& game, VehicleController& car) {
  if (!streets_ || streets_->streetStarts.empty() || streets_->streetEnds.empty()) return;
  const Vector3 position = car.transform->Position();
  const Vector3 forward = Flat(car.transform->Forward()).Normalized();
  if (street_ < 0) PickStreet(position, forward);
  const size_t me = static_cast<size_t>(street_);
  const Vector3 a = Flat(streets_->streetStarts[me]), b = Flat(streets_->streetEnds[me]);
  const Vector3 u = (b - a).Normalized();
  const float length = (b - a).Magnitude();
  const float along = Mathf::Clamp(Vector3::Dot(Flat(position) - a, u), 0.0f, length);
  // True on the frame the car passes 210 m going forward, so the speed is drawn once per pass and
  // then held.
  if (street_ == kStraight && direction_ > 0 && lastAlong_ < kStraightFrom - 40.0f && along >= kStraightFrom - 40.0f)
    straightSpeed_ = Chance() < 0.75f ? 170.0f : 65.0f;  // mostly fast, sometimes too slowly
  lastAlong_ = along;
  ChooseAtJunction(along);
  // Turning round is just a change of sign: the aim point then lies behind the car, and the
  // steering brings it about at kRoundSpeed.
  if ((direction_ > 0 && along > length - kEndTurn) || (direction_ < 0 && along < kEndTurn)) direction_ = -direction_;

  const float speed = car.Speed();
  // 10 m plus half a second of travel: at 60 km/h that is 10 + 8.3 = 18.3 m. Looking further ahead
  // at speed keeps the steering calm.
  const float lookAhead = 10.0f + std::fabs(speed) / kKmh * 0.5f;
  const Vector3 target = streets_->LanePoint(street_, Mathf::Clamp(lastAlong_ + direction_ * lookAhead, 0.0f, length), direction_);
  const Vector3 toTarget = Flat(target - position);
  const float error = SignedAngle(forward, toTarget.Normalized());
  float wanted = TargetSpeed(position);
  if (std::fabs(error) > 45.0f) wanted = std::min(wanted, kRoundSpeed);
  // A car waiting for it while it waits for that car: after a while it drives on.
  if (ignoreTrafficFrames_ > 0) --ignoreTrafficFrames_;
  const float room = ignoreTrafficFrames_ > 0 ? 99.0f : TrafficAhead(position, forward);
  // Counts frames in a row spent almost still with a car closer than 12 m; moving off or a clear
  // road starts it again from 0.
  waitFrames_ = room < 12.0f && std::fabs(speed) < 3.0f ? waitFrames_ + 1 : 0;
  if (waitFrames_ > kWaitFrames) ignoreTrafficFrames_ = kPushFrames;
  // Eases off with distance: 30 m allows 40 km/h, 20 m allows 20, and 10 m or less means stop.
  if (room < 30.0f) wanted = std::min(wanted, std::max(0.0f, (room - 10.0f) * 2.0f));

  if (reverseFrames_ > 0) {  // backing out of where it stuck, wheels turned the other way
    --reverseFrames_;
    Hold(game.GasBtn.Get(), false);
    Hold(game.BrakeBtn.Get(), true);
    // Going backwards, wheels to the left swing the nose to the right, so a target on the right
    // needs the left button.
    Hold(game.LeftBtn.Get(), error > 0);
    Hold(game.RightBtn.Get(), error < 0);
    return;
  }
  // Gas and brake have a gap between them. At a wanted 60 km/h it presses gas below 57 and brakes
  // above 68, and coasts in between, so the pedals do not flicker.
  const bool gas = speed < wanted - 3.0f;
  // Requires gas, so a car stopped on purpose behind traffic does not count as stuck.
  stuckFrames_ = gas && std::fabs(speed) < 3.0f ? stuckFrames_ + 1 : 0;
  if (stuckFrames_ > kStuckFrames) {
    stuckFrames_ = 0;
    reverseFrames_ = kReverseFrames;
  }
  Hold(game.GasBtn.Get(), gas);
  // The floor of 5 km/h keeps the brake off near a standstill, where the same button is used for
  // backing up.
  Hold(game.BrakeBtn.Get(), speed > wanted + 8.0f && speed > 5.0f);
  const float steer = Mathf::Clamp(error / kSteerFull, -1.0f, 1.0f);
  // The buttons are on or off, so 0.12 of 25 degrees makes a dead band of 3 degrees to either side
  // in which neither is held.
  Hold(game.RightBtn.Get(), steer > 0.12f);
  Hold(game.LeftBtn.Get(), steer < -0.12f);
}
