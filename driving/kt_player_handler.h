#pragma once
// KT_PlayerHandler: on every drivable car. In the highway modes it scores the run (score
// from speed, distance, near misses with combos, time at high speed and against the
// traffic), applies crash damage, runs the time-attack clock and the bomb gauge, and
// announces the end of the run. In every mode it announces the spawn and drives the horn
// and the brake lights.
//
// Run states: spawned -> scoring while the drive controller's gameStarted -> gameOver (a
// crash at zero health, the clock at 0, or the bomb) -> no more scoring.

#include <string>
#include <vector>
#include "driving/near_miss_side.h"
#include "platform/driving_template.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/raycast_hit.h"
#include "platform/engine/reflection.h"
#include "platform/engine/renderer.h"
#include "platform/engine/rigidbody.h"
#include "platform/vehicle_kit.h"

class KT_PlayerHandler : public Component {
 public:
  static inline Event<KT_PlayerHandler*> OnPlayerSpawned;
  static inline Event<KT_PlayerHandler*, int, NearMissSide> OnNearMiss;
  static inline Event<KT_PlayerHandler*> OnPlayerDied;

  Ref<VehicleController> carController;
  Ref<RoadPooling> roadPooling;
  Ref<Rigidbody> rigid;
  float Distance = 6.5f;
  float Height = 2.5f;
  Ref<GameObject> FrontLight;
  Ref<GameObject> backlight;
  Ref<Transform> COM;
  bool gameOver = false;
  float MaxHealth = 100.0f;
  float currenthealth = 100.0f;
  float score = 0.0f;
  float timeLeft = 100.0f;  // seconds of the time-attack clock
  int combo = 0;
  int maxCombo = 0;
  float speed = 0.0f;     // km/h
  float distance = 0.0f;  // km
  float highSpeedCurrent = 0.0f;
  float highSpeedTotal = 0.0f;
  float opposideDirectionCurrent = 0.0f;
  float opposideDirectionTotal = 0.0f;
  int backLightIndex = 0;
  Ref<Renderer> rendrer;
  std::vector<std::string> CarHornClips;
  bool SpawnedCar = false;
  bool RewardedWatched = false;
  bool UnlockByDefault = false;
  float CarHealth = 1.0f;
  int vehicleIndex = 0;
  Ref<GameObject> LightParent;
  Vector3 previousPosition;
  std::string currentTrafficCarNameLeft;
  std::string currentTrafficCarNameRight;
  int nearMisses = 0;
  float comboTime = 0.0f;
  bool bombTriggered = false;
  float bombHealth = 100.0f;
  Ref<AudioSource> hornSource;
  std::string currentHornClip;

  bool gameStarted() const;
  int minimumSpeedForGainScore() const;
  int minimumSpeedForHighSpeed() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(Collision& collision) override;

  void OnGameOver(float delayTime);
  void randomizeHornClip();
  void EnableCarEmission();
  void DisableCarEmission();

  // Points of the n-th near miss of a chain: combo / 1.5 × 100, at least 100.
  static float NearMissPoints(int combo);
  // Health lost in a counted crash at `speedKmh`.
  static float CrashDamage(float speedKmh);
  // The collision rule: true when the impact counts (and resets the combo); `impact` is |v|.
  static bool CollisionCounts(Vector3 relativeVelocity, Vector3 up, Vector3 firstNormal, Vector3 lastNormal,
                              float threshold);
  // The handler under `car`, remembered in `cache`: the children are searched (inactive ones
  // too) only when the cached one is gone or no longer under `car`.
  static KT_PlayerHandler* HandlerUnder(GameObject* car, Ref<KT_PlayerHandler>& cache);

  static constexpr float kNearMissRay = 2.0f;   // m
  static constexpr float kHornRay = 40.0f;      // m
  static constexpr float kComboWindow = 2.0f;   // s
  static void describe(TypeBuilder<KT_PlayerHandler>& t);

 private:
  void UpdateTotals(float dt);
  void UpdateBomb(float dt);
  void Detonate();
  void CheckSide(Vector3 direction, std::string& stored, NearMissSide side);
  void ScoreNearMiss(NearMissSide side);
  void HornAndLaneChange();
  void SetBrakeLight(Color emission);
  void ApplyCrash(const Collision& collision);
  // Whether the nearest traffic-layer collider that the ray from the centre of mass along
  // `direction` meets within `range` m is solid. Triggers are included in the query and
  // refused afterwards, so a trigger nearer than a car hides it.
  bool SolidTrafficHit(Vector3 direction, float range, RaycastHit& hit) const;
  bool warnedBackLight_ = false;  // a backLightIndex outside the renderer is told once
};
