#pragma once
// Engine: the headless implementation of the component engine. It owns every scene object,
// runs the frame (see Step), keeps the clock, the stored settings, the build list and the
// scheduled work, and loads scenes and templates.
//
// One engine is current at a time (tests create one per case); the platform's static APIs
// (Time, SceneManager, PlayerPrefs, GameObject::Find, ...) talk to the current one.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "runtime/core/invoke_scheduler.h"
#include "runtime/core/routine_scheduler.h"
#include "runtime/scene/scene_prefetch.h"

class SqlitePrefsStore;
// Logs "<Type>.<hook>: <what>" for an exception thrown by game code.
void LogHookException(Component* c, const char* hook, const char* what);
class BuildList;
class PhysicsWorld;
class Physics2DWorld;

struct EngineConfig {
  std::string assetsDir;  // holds build.json, scenes/, templates/
  std::string dataDir;    // stored settings and service logs; created when missing
  uint32_t seed = 1;
  bool developmentBuild = true;  // keeps the development log channel
  // The boot scene and the one it leads to are read on workers from the engine's making on,
  // for an engine that is launched at once (Launch); otherwise Launch starts the reading.
  // Off for engines that load their own scenes, whose workers would read for nothing.
  bool readAhead = false;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Loads build index 0 at once, reading the scene it leads to (index 1) meanwhile; see
  // EngineConfig::readAhead.
  void Launch();
  // One frame of `realDt` seconds of wall time (capped at 1/3 s for the frame's clocks).
  void Step(double realDt);
  // Runs frames of `frameDt` until `seconds` of real time have passed.
  void Run(double seconds, double frameDt = 1.0 / 60.0);
  // Sent to the background (or behind a full-screen ad): no frame runs until resumed.
  void SetAppPaused(bool paused);
  bool IsAppPaused() const { return appPaused_; }
  void QuitApp();
  bool HasQuit() const { return quit_; }

  const EngineConfig& Config() const { return config_; }
  SqlitePrefsStore& Prefs() { return *prefs_; }
  BuildList& Builds() { return *buildList_; }
  PhysicsWorld& Physics() { return *physics_; }
  Physics2DWorld& Physics2D() { return *physics2d_; }
  RoutineScheduler& Routines() { return routines_; }
  InvokeScheduler& Invokes() { return invokes_; }
  uint64_t PhysicsStepCount() const { return physicsSteps_; }

  // Objects and components.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  void RegisterComponent(Component* c);
  void Activate(GameObject* go);    // hooks for a subtree that became active
  void Deactivate(GameObject* go);  // hooks for a subtree that became inactive
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void DestroyLater(Object* obj, float delay);
  void DestroyNow(Object* obj);
  void MarkPersistent(GameObject* go);
  const std::vector<Component*>& LiveComponents() const { return components_; }
  const std::vector<GameObject*> RootObjects() const;
  // Suspends lifecycle hooks while a scene or template is built, then runs them in order.
  void BeginBuild() { ++building_; }
  void EndBuild(const std::vector<GameObject*>& created);

  // Scenes.
  void RequestLoad(int buildIndex, AsyncOperation* op = nullptr);
  AsyncOperation* NewAsyncOperation();
  Scene ActiveScene() const { return activeScene_; }
  int PersistentSceneHandle() const { return kPersistentScene; }
  void Post(std::function<void()> action);
  // Called every Step with the wall time, also while the app is paused: outside services
  // (an ad on screen, a network reply) keep running then.
  void AddServiceTicker(std::function<void(double realDt)> ticker);
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  // Checks the engine's bookkeeping (the handle table, the component registry and hook
  // lists, the physics world); aborts on the first broken invariant. Checking builds run it
  // after every frame.
  void Validate() const;

  // Runs a hook, logging (not propagating) an exception thrown by game code; asset errors
  // still propagate because they end the program.
  template <class F>
  void Guard(Component* c, const char* hook, F&& f);

 private:
  static constexpr int kPersistentScene = 1;
  void AdvanceClocks(double realDt);
  void RunStarts();
  void RunPhysics();
  void RunUpdates(void (Component::*hook)());
  void DrainMainThreadQueue();
  void FinishFrame();
  void LoadPending();
  void ReadAheadBoot();
  void ReadAheadMenu();
  void UnloadScene(int handle);
  void DestroyComponentNow(Component* c);
  void DestroyObjectNow(GameObject* go);
  void CompactLists();
  void DestroyEverything();

  EngineConfig config_;
  std::unique_ptr<SqlitePrefsStore> prefs_;
  std::unique_ptr<BuildList> buildList_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Physics2DWorld> physics2d_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  ScenePrefetch prefetch_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // null where destroyed until compaction
  // Per hook (Update, FixedUpdate, LateUpdate): the components in components_ order that
  // may override it. Rebuilt before a pass after any registration change; within a frame a
  // destroyed component's memory outlives its entry, which its destroying_ flag skips.
  std::vector<Component*> hookLists_[3];
  bool hookListsStale_ = true;
  bool componentsHaveGaps_ = false;  // some entry of components_ is null
  bool objectsHaveGaps_ = false;     // some entry of objects_ is null
  void RebuildHookLists();
  static unsigned char EmptyBit(int list);  // the Component bit of hook list 0, 1 or 2
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> startBatch_;  // the batch RunStarts works through; swapped, so both keep capacity
  struct PendingDestroy {
    Ref<Object> target;
    double dueTime;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<std::unique_ptr<Object>> graveyard_;  // torn down this frame, freed at its end
  std::optional<int> pendingLoad_;
  std::vector<AsyncOperation*> pendingAsync_;
  std::vector<std::unique_ptr<AsyncOperation>> asyncOps_;

  Scene activeScene_;
  int nextSceneHandle_ = kPersistentScene + 1;
  int building_ = 0;
  bool appPaused_ = false;
  bool quit_ = false;
  double time_ = 0, unscaledTime_ = 0, realtime_ = 0, levelTime_ = 0, physicsAccumulator_ = 0;
  uint64_t physicsSteps_ = 0;

  std::vector<std::function<void(double)>> serviceTickers_;
  std::deque<std::vector<Ref<Component>>> scratch_;  // deque: growing keeps earlier buffers in place
  size_t scratchDepth_ = 0;
  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> drained_;  // the last batch's room, handed back to queue_
  Engine* previous_ = nullptr;

  void Awaken(Component* c);
  void RunEnableHooks(Component* c);
  void ActivateSubtree(GameObject* go);
  // A cleared buffer for one activation walk; walks nest, each returns its buffer.
  std::vector<Ref<Component>>& AcquireScratch();
  void ReleaseScratch();
  friend struct ScratchLease;
  void CallAll(void (Component::*hook)());
};

template <class F>
void Engine::Guard(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const AssetError&) {
    throw;
  } catch (const std::exception& e) {
    LogHookException(c, hook, e.what());
  }
}
