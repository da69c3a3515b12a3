/*
 * Turns a car's motion and contacts into the score, health and end of a run. Update stores speed
 * and distance and advances the clock, combo window and bomb; FixedUpdate casts the rays for near
 * misses and the horn; collisions arrive on their own and use the speed Update last stored. Crash,
 * clock and bomb all end in OnGameOver, whose flag stops both loops and further damage. The game
 * controller's mode selects which rules apply, and the highway settings supply the thresholds.
 */
#include "driving/kt_player_handler.h"

#include <cmath>
#include "driving/bomb_gauge.h"
#include "driving/dashboard.h"
#include "driving/kt_game_play_handler.h"
#include "platform/engine/debug.h"
#include "platform/engine/device.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/collider.h"
#include "platform/engine/physics.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace {
// Devices with at most this much memory, in MB, drive without the car's own lights.
constexpr int kNoCarLightsUpToMB = 4096;

const HighwaySettings& Settings() { return DrivingTemplate::Get().Settings(); }

// Without a game controller the mode falls back to one-way, which keeps the time-attack, bomb,
// two-way and open-world branches out.
Mode CurrentMode() {
  KT_GamePlayHandler* gp = KT_GamePlayHandler::Instance();
  return gp ? gp->mode : Mode::OneWay;
}
}  // namespace

bool KT_PlayerHandler::gameStarted() const {
  KT_GamePlayHandler* gp = KT_GamePlayHandler::Instance();
  return gp && gp->gameStarted;
}
int KT_PlayerHandler::minimumSpeedForGainScore() const { return Settings().minimumSpeedForGainScore; }
int KT_PlayerHandler::minimumSpeedForHighSpeed() const { return Settings().minimumSpeedForHighSpeed; }

void KT_PlayerHandler::Awake() {
  // The names of the cars beside us are assigned in place each step: room for any name.
  currentTrafficCarNameLeft.reserve(64);
  currentTrafficCarNameRight.reserve(64);
  // A scene with no Dashboard, active or not, is no drive: the component switches itself off
  // before it looks up any reference.
  if (!FindObjectOfType<Dashboard>(true)) {
    SetEnabled(false);
    return;
  }
  carController = gameObject->GetComponentInParent<VehicleController>();
  roadPooling = FindObjectOfType<RoadPooling>();
  rigid = GetComponent<Rigidbody>();
  if (rigid) rigid->drag = 0.0f;
  currenthealth = MaxHealth;
  // Distance is summed from here: the first counted Update adds the straight line from this point
  // to where the car then stands.
  previousPosition = transform->Position();
}

void KT_PlayerHandler::OnEnable() {
  if (Device::systemMemorySize <= kNoCarLightsUpToMB && LightParent) LightParent->SetActive(false);
  // Fires on each enable, and before the horn is built, so on the first one a listener can find
  // hornSource still null.
  OnPlayerSpawned.Invoke(this);
  if (carController && !carController->engineRunning) carController->StartEngine();
  // Built once and kept for later enables; as a child of this transform the sound travels with the
  // car.
  if (!hornSource) {
    GameObject* horn = GameObject::Create("Horn");
    horn->transform->SetParent(transform, false);
    AudioSource* source = horn->AddComponent<AudioSource>();
    source->clip = Settings().hornClip;
    source->minDistance = 10.0f;
    source->maxDistance = 100.0f;
    source->volume = 1.0f;
    source->loop = true;
    source->playOnAwake = false;
    hornSource = source;
  }
  if (CurrentMode() != Mode::OpenWorld)
    if (VehicleCamera* cam = VehicleKit::Get().ActiveCamera()) {
      cam->TPSDistance = Distance;
      cam->TPSHeight = Height;
    }
}

void KT_PlayerHandler::Update() {
  if (gameOver || !gameStarted()) return;
  const float dt = Time::deltaTime;
  speed = carController ? carController->Speed() : 0.0f;
  Vector3 now = transform->Position();
  // Metres to kilometres: a frame that moves the car 0.5 m adds 0.0005.
  distance += Vector3::Distance(previousPosition, now) / 1000.0f;
  previousPosition = now;
  UpdateTotals(dt);
  Mode mode = CurrentMode();
  if (mode == Mode::TimeAttack) {
    timeLeft -= dt;
    if (timeLeft < 0.0f) {
      // Clamped before the end is announced, so listeners read 0 and not a small negative time.
      timeLeft = 0.0f;
      OnGameOver(0.0f);
    }
  }
  comboTime += dt;
  if (mode == Mode::Bomb && !gameOver) UpdateBomb(dt);
  // ScoreNearMiss sets comboTime back to 0, so a chain lasts as long as the gap between near
  // misses stays under 2 s. maxCombo keeps the best chain after this reset.
  if (comboTime >= kComboWindow) combo = 0;
}

void KT_PlayerHandler::UpdateTotals(float dt) {
  // Points grow with both speed and time: one second at 100 km/h, if that reaches the minimum,
  // adds 100 * 0.05 = 5.
  if (speed >= static_cast<float>(minimumSpeedForGainScore())) score += speed * dt * 0.05f;
  float high = static_cast<float>(minimumSpeedForHighSpeed());
  if (speed >= high) {
    highSpeedCurrent += dt;
    highSpeedTotal += dt;
  } else {
    highSpeedCurrent = 0.0f;
  }
  // Half the high-speed threshold is enough here: with a threshold of 100, driving against the
  // traffic counts from 50. The test takes x at or below 0 as the oncoming side, so it relies on
  // the road's middle lying at x = 0.
  if (speed >= high * 0.5f && transform->Position().x <= 0.0f && CurrentMode() == Mode::TwoWay) {
    opposideDirectionCurrent += dt;
    opposideDirectionTotal += dt;
  } else {
    opposideDirectionCurrent = 0.0f;
  }
}

void KT_PlayerHandler::UpdateBomb(float dt) {
  // The gauge works on copies of the two fields. They are written back before Detonate, so
  // listeners to the end of the run read the final values.
  BombGauge gauge{bombTriggered, bombHealth};
  bool detonate = gauge.Step(speed, dt);
  bombTriggered = gauge.armed;
  bombHealth = gauge.health;
  if (detonate) Detonate();
}

void KT_PlayerHandler::Detonate() {
  if (!Settings().explosionEffect.empty())
    Instantiate(Settings().explosionEffect, transform->Position(), transform->Rotation());
  // A kinematic body no longer answers to forces, so the car stays where it blew up.
  if (rigid) rigid->isKinematic = true;
  OnGameOver(0.0f);
}

void KT_PlayerHandler::FixedUpdate() {
  if (gameOver || !gameStarted()) return;
  Vector3 right = transform->Right();
  CheckSide(-right, currentTrafficCarNameLeft, NearMissSide::Left);
  CheckSide(right, currentTrafficCarNameRight, NearMissSide::Right);
  HornAndLaneChange();
  if (hornSource) {
    if (carController && carController->highBeamHeadLightsOn) {
      hornSource->clip = currentHornClip;
      // Play only when silent: this runs on each physics step, and a repeated Play would keep
      // restarting the looping clip.
      if (!hornSource->IsPlaying()) hornSource->Play();
    } else {
      hornSource->Stop();
    }
  }
}

KT_PlayerHandler* KT_PlayerHandler::HandlerUnder(GameObject* car, Ref<KT_PlayerHandler>& cache) {
  if (!car) return nullptr;
  KT_PlayerHandler* h = cache.Get();
  if (!h || !h->transform->IsChildOf(car->transform)) {
    h = car->GetComponentInChildren<KT_PlayerHandler>(true);
    cache = h;
  }
  return h;
}

bool KT_PlayerHandler::SolidTrafficHit(Vector3 direction, float range, RaycastHit& hit) const {
  Vector3 origin = COM ? COM->Position() : transform->Position();
  return Physics::Raycast(origin, direction, hit, range, Settings().TrafficLayerMask(),
                          QueryTriggerInteraction::Collide) &&
         hit.collider && !hit.collider->IsTrigger();
}

// A near miss is paid when a car leaves the side, not when it appears. While the ray hits, only
// the name is kept; the first step without a hit scores if a name is stored and the speed is above
// the minimum, then clears it, so one pass pays once. If the ray moves from one car straight to
// the next, the name is just replaced and the pair pays once, at the end.
void KT_PlayerHandler::CheckSide(Vector3 direction, std::string& stored, NearMissSide side) {
  RaycastHit hit;
  if (SolidTrafficHit(direction, kNearMissRay, hit)) {
    // Assigned in place: the name's buffer is reused while the same car stays beside us.
    if (hit.gameObject) stored = hit.gameObject->name;
    else stored.clear();
    return;
  }
  if (!stored.empty() && speed > static_cast<float>(minimumSpeedForGainScore())) ScoreNearMiss(side);
  stored.clear();
}

// The first miss has ratio 0.67 and is raised to 100; the second gives 2 / 1.5 * 100 = 133.3, the
// third 200.
float KT_PlayerHandler::NearMissPoints(int comboCount) {
  float ratio = static_cast<float>(comboCount) / 1.5f;
  return ratio < 1.0f ? 100.0f : ratio * 100.0f;
}

void KT_PlayerHandler::ScoreNearMiss(NearMissSide side) {
  // Raised before the points are worked out, so the first miss of a chain is rated as 1. The score
  // keeps the fraction while the event carries whole points: the second adds 133.33 and announces
  // 133.
  combo += 1;
  nearMisses += 1;
  comboTime = 0.0f;
  maxCombo = std::max(maxCombo, combo);
  float points = NearMissPoints(combo);
  score += points;
  OnNearMiss.Invoke(this, static_cast<int>(points), side);
}

void KT_PlayerHandler::HornAndLaneChange() {
  if (!carController || !carController->highBeamHeadLightsOn) return;
  RaycastHit hit;
  // Sent on each physics step while the beams are on, so the car ahead can receive it many times
  // during one press.
  if (SolidTrafficHit(transform->Forward(), kHornRay, hit) && hit.gameObject)
    hit.gameObject->SendMessage("ChangeLines");
}

// Measures the scaled velocity along the first and last contact normals; either one reaching the
// threshold is enough. With both normals horizontal k is 1, so 20 m/s at 30 degrees to a wall
// measures 20 * 0.5 = 10, and sliding parallel to it measures 0. Normals that lean towards up
// change k.
bool KT_PlayerHandler::CollisionCounts(Vector3 v, Vector3 u, Vector3 nF, Vector3 nL, float threshold) {
  float k = 1.0f - (std::fabs(Vector3::Dot(u, nL)) + std::fabs(Vector3::Dot(u, nF)));
  Vector3 s = v * k;
  float m = s.Magnitude();
  // Guards the division when the velocity or k is about zero; both products are then 0.
  Vector3 d = m <= 0.00001f ? Vector3::Zero() : s / m;
  return m * std::fabs(Vector3::Dot(nL, d)) >= threshold || m * std::fabs(Vector3::Dot(nF, d)) >= threshold;
}

// At 120 km/h a crash costs 32, so full health of 100 goes 68, 36, 4, and the fourth ends the run.
float KT_PlayerHandler::CrashDamage(float kmh) {
  if (kmh < 75.0f) return 0.0f;
  if (kmh < 100.0f) return 30.0f;
  if (kmh < 150.0f) return 32.0f;
  if (kmh < 300.0f) return 35.0f;
  return 0.0f;
}

void KT_PlayerHandler::OnCollisionEnter(Collision& collision) {
  // front and back need at least one contact; with exactly one, both normals are the same.
  if (collision.contacts.empty()) return;
  const float C = static_cast<float>(Settings().minimumCollisionForGameOver);
  if (!CollisionCounts(collision.relativeVelocity, transform->Up(), collision.contacts.front().normal,
                       collision.contacts.back().normal, C))
    return;
  // Any counted collision breaks the chain, whatever was hit; the traffic and mode tests in
  // ApplyCrash limit only the damage.
  combo = 0;
  ApplyCrash(collision);
}

// A run that has ended (by any cause) takes no more damage: the car may still roll into
// traffic, and the bomb gauge and health stay as the results read them.
void KT_PlayerHandler::ApplyCrash(const Collision& collision) {
  if (gameOver) return;
  float impact = collision.relativeVelocity.Magnitude();
  if (impact < static_cast<float>(Settings().minimumCollisionForGameOver)) return;
  // An equality test, so it passes only when the mask holds exactly the one layer of the object
  // hit.
  if ((1 << collision.layer) != Settings().TrafficLayerMask()) return;
  Mode mode = CurrentMode();
  if (mode == Mode::Bomb) {
    // An impact of 40 takes 20. The run is not ended here: UpdateBomb passes the lowered health to
    // the gauge on a later frame.
    bombHealth -= impact * 0.5f;
    return;
  }
  if (mode == Mode::OpenWorld || currenthealth <= 0.0f) return;
  currenthealth -= CrashDamage(speed);  // the speed read in the frame before the impact
  if (currenthealth <= 0.0f) {
    currenthealth = 0.0f;
    if (rigid) rigid->isKinematic = true;
    OnGameOver(0.0f);
  }
}

// A run ends once: whatever ends it first (crash, clock, bomb), a later call is ignored, so
// the played count and the results money move once per run. The flag is set before the
// event, so a listener that ends the run again finds it ended.
void KT_PlayerHandler::OnGameOver(float) {
  if (gameOver) return;
  gameOver = true;
  OnPlayerDied.Invoke(this);
  // Runs after the listeners, which therefore still see the car under control with its engine as
  // it was.
  if (carController) {
    VehicleKit::Get().SetControl(carController.Get(), false);
    carController->engineRunning = false;
  }
}

void KT_PlayerHandler::randomizeHornClip() {
  // An empty list leaves the current clip alone, and there would be no valid index to draw. The
  // upper bound of the integer Range is exclusive, so the index stays inside the list.
  if (CarHornClips.empty()) return;
  currentHornClip = CarHornClips[static_cast<size_t>(Random::Range(0, static_cast<int>(CarHornClips.size())))];
}

void KT_PlayerHandler::EnableCarEmission() { SetBrakeLight(Color(1, 1, 1, 1)); }

void KT_PlayerHandler::DisableCarEmission() { SetBrakeLight(Color(0, 0, 0, 1)); }

// Only the brake-light material glows; the body and the car's other materials keep theirs.
void KT_PlayerHandler::SetBrakeLight(Color emission) {
  if (!rendrer) return;
  if (Material* light = rendrer->MaterialAt(backLightIndex)) {
    light->emissionColor = emission;
  } else if (!warnedBackLight_) {
    warnedBackLight_ = true;
    Debug::LogWarning("KT_PlayerHandler on " + gameObject->name + ": backLightIndex " + std::to_string(backLightIndex) +
                      " is not a material of its renderer (" + std::to_string(rendrer->materials.size()) +
                      " materials); the car shows no brake lights");
  }
}

void KT_PlayerHandler::describe(TypeBuilder<KT_PlayerHandler>& t) {
  using H = KT_PlayerHandler;
  // Reflection lookups match these quoted names, odd spellings included, so changing one breaks
  // whoever asks for the old name.
  t.field("carController", &H::carController)
      .field("roadPooling", &H::roadPooling)
      .field("rigid", &H::rigid)
      .field("Distance", &H::Distance)
      .field("Height", &H::Height)
      .field("FrontLight", &H::FrontLight)
      .field("backlight", &H::backlight)
      .field("COM", &H::COM)
      .field("gameOver", &H::gameOver)
      .field("MaxHealth", &H::MaxHealth)
      .field("currenthealth", &H::currenthealth)
      .field("score", &H::score)
      .field("timeLeft", &H::timeLeft)
      .field("combo", &H::combo)
      .field("maxCombo", &H::maxCombo)
      .field("speed", &H::speed)
      .field("distance", &H::distance)
      .field("highSpeedCurrent", &H::highSpeedCurrent)
      .field("highSpeedTotal", &H::highSpeedTotal)
      .field("opposideDirectionCurrent", &H::opposideDirectionCurrent)
      .field("opposideDirectionTotal", &H::opposideDirectionTotal)
      .field("backLightIndex", &H::backLightIndex)
      .field("rendrer", &H::rendrer)
      .field("CarHornClips", &H::CarHornClips)
      .field("SpawnedCar", &H::SpawnedCar)
      .field("RewardedWatched", &H::RewardedWatched)
      .field("UnlockByDefault", &H::UnlockByDefault)
      .field("CarHealth", &H::CarHealth)
      .field("vehicleIndex", &H::vehicleIndex)
      .field("LightParent", &H::LightParent)
      .field("previousPosition", &H::previousPosition)
      .field("currentTrafficCarNameLeft", &H::currentTrafficCarNameLeft)
      .field("currentTrafficCarNameRight", &H::currentTrafficCarNameRight)
      .field("nearMisses", &H::nearMisses)
      .field("comboTime", &H::comboTime)
      .field("bombTriggered", &H::bombTriggered)
      .field("bombHealth", &H::bombHealth)
      .field("hornSource", &H::hornSource)
      .field("currentHornClip", &H::currentHornClip)
      .property("gameStarted", &H::gameStarted)
      .property("minimumSpeedForGainScore", &H::minimumSpeedForGainScore)
      .property("minimumSpeedForHighSpeed", &H::minimumSpeedForHighSpeed)
      .op("OnGameOver", &H::OnGameOver)
      .op("randomizeHornClip", &H::randomizeHornClip)
      .op("EnableCarEmission", &H::EnableCarEmission)
      .op("DisableCarEmission", &H::DisableCarEmission);
}
