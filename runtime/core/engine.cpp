#include "runtime/core/engine.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include "platform/engine/check.h"
#include "platform/engine/component_access.h"
#include "platform/engine/debug.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "runtime/core/engine_services.h"
#include "runtime/core/handle_table.h"
#include "runtime/core/off_this_core.h"
#include "runtime/core/process_heap.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics2d/physics2d_world.h"
#include "runtime/scene/build_list.h"
#include "runtime/scene/scene_loader.h"
#include "runtime/storage/active_prefs_store.h"
#include "runtime/storage/sqlite_prefs_store.h"

namespace {
// The engine keeps the lifecycle flags and registry slots of every object and component.
using Access = ComponentAccess;
Engine* current = nullptr;
constexpr double kMaxFrameTime = 1.0 / 3.0;
}  // namespace

void LogHookException(Component* c, const char* hook, const char* what) {
  std::string type = c ? c->TypeName() : "Engine";
  Debug::LogError(type + "." + hook + ": " + what);
}

namespace {
constexpr size_t kStartRoom = 512;  // components waiting for their Start at once
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  ProcessHeap::Configure();
  previous_ = current;
  current = this;
  Time::timeScale = 1.0f;
  Time::deltaTime = Time::unscaledDeltaTime = Time::time = Time::unscaledTime = 0.0f;
  Time::realtimeSinceStartup = Time::timeSinceLevelLoad = 0.0f;
  Time::fixedDeltaTime = 0.02f;
  Time::frameCount = 0;
  SceneManager::sceneLoaded.Clear();
  // Room for the starts of a panel's whole subtree shown at once, so that showing one in
  // play allocates nothing; the two lists take turns (RunStarts).
  pendingStart_.reserve(kStartRoom);
  startBatch_.reserve(kStartRoom);
  // Opening the store (its lock, two SQLite files and their checkpoint connections) is
  // mostly waiting on the file system: it runs on its own thread beside the services, the
  // build list and the physics worlds, none of which reads a stored setting. A failure of
  // either side surfaces here as before; the open is always finished before this returns.
  // Where no thread can be had, it runs here when it is needed, as it always did.
  auto store = std::async(std::launch::async | std::launch::deferred,
                          OffThisCore([dir = config_.dataDir] { return std::make_unique<SqlitePrefsStore>(dir); }));
  buildList_ = std::make_unique<BuildList>(BuildList::Load(config_.assetsDir));
  if (config_.readAhead) ReadAheadBoot();
  ResetEngineServices(config_);
  if (config_.readAhead) ReadAheadMenu();
  physics_ = std::make_unique<PhysicsWorld>();
  physics2d_ = std::make_unique<Physics2DWorld>();
  // The wait for the store, where there is one, maps the heap the first scenes will use.
  ProcessHeap::WarmWhile([&] { return store.wait_for(std::chrono::seconds(0)) == std::future_status::timeout; },
                         ProcessHeap::kStep);
  prefs_ = store.get();
  SetActivePrefsStore(prefs_.get());
}

Engine::~Engine() {
  DestroyEverything();
  routines_.Clear();
  invokes_.Clear();
  ShutdownEngineServices();
  SetActivePrefsStore(nullptr);
  prefs_.reset();
  current = previous_;
}

Engine& Engine::Current() { return *current; }
bool Engine::HasCurrent() { return current != nullptr; }

// The boot scene's title screen leads to the menu, the scene after it in the build: both are
// read on workers from the engine's making on when it reads ahead, and their loads then
// mostly build. Otherwise the boot loads as any scene does, and the menu is read while the
// boot plays.
void Engine::Launch() {
  if (!config_.readAhead) ReadAheadMenu();
  RequestLoad(0);
  LoadPending();
}

// The boot scene, by one thread: its few files need no more.
void Engine::ReadAheadBoot() {
  const auto& scenes = buildList_->All();
  if (auto boot = scenes.find(0); boot != scenes.end()) prefetch_.Start(config_.assetsDir, boot->second.file, 1);
}

// The scene the boot leads to, with the catalogue's cars that its showroom makes as it
// starts: the menu's files parse for longer than the boot plays, so three threads read them.
// Each thread costs this one its start, and on a busy machine more of them only wait longer
// for a core.
void Engine::ReadAheadMenu() {
  const auto& scenes = buildList_->All();
  if (auto next = scenes.upper_bound(0); next != scenes.end())
    prefetch_.Start(config_.assetsDir, next->second.file, 3, CatalogueTemplates());
}

void Engine::Run(double seconds, double frameDt) {
  long frames = std::lround(seconds / frameDt);
  for (long i = 0; i < frames && !quit_; ++i) Step(frameDt);
}

void Engine::AddServiceTicker(std::function<void(double)> ticker) { serviceTickers_.push_back(std::move(ticker)); }

void Engine::Step(double realDt) {
  if (quit_) return;
  realtime_ += realDt;
  Time::realtimeSinceStartup = static_cast<float>(realtime_);
  TickDeviceClock(realDt);
  for (size_t i = 0; i < serviceTickers_.size(); ++i) serviceTickers_[i](realDt);
  if (appPaused_) return;
  AdvanceClocks(realDt);
  RunStarts();
  RunPhysics();
  DrainMainThreadQueue();
  RunUpdates(&Component::Update);
  routines_.Tick();
  invokes_.Tick(time_);
  TickFrameServices(Time::deltaTime, Time::unscaledDeltaTime);
  RunUpdates(&Component::LateUpdate);
  FinishFrame();
  if (REDLINE_CHECKS_ON) Validate();
}

void Engine::AdvanceClocks(double realDt) {
  double dt = std::min(std::max(realDt, 0.0), kMaxFrameTime);
  double scale = std::max(0.0f, Time::timeScale);
  double scaled = dt * scale;
  time_ += scaled;
  unscaledTime_ += dt;
  levelTime_ += scaled;
  physicsAccumulator_ += scaled;
  Time::frameCount += 1;
  Time::deltaTime = static_cast<float>(scaled);
  Time::unscaledDeltaTime = static_cast<float>(dt);
  Time::time = static_cast<float>(time_);
  Time::unscaledTime = static_cast<float>(unscaledTime_);
  Time::timeSinceLevelLoad = static_cast<float>(levelTime_);
}

void Engine::RunStarts() {
  // Starts that queue more starts add to pendingStart_, for the next frame.
  std::vector<Ref<Component>>& batch = startBatch_;
  batch.clear();
  batch.swap(pendingStart_);
  for (auto& ref : batch) {
    Component* c = ref.Get();
    if (!c || Access::Started(c)) continue;
    if (!c->IsActiveAndEnabled()) {
      Access::StartQueued(c) = false;  // queued again when next enabled
      continue;
    }
    Access::Started(c) = true;
    Access::StartQueued(c) = false;
    Guard(c, "Start", [c] { c->Start(); });
  }
}

void Engine::RunPhysics() {
  const double fixed = Time::fixedDeltaTime;
  // A long hitch must not turn into an avalanche of steps.
  physicsAccumulator_ = std::min(physicsAccumulator_, kMaxFrameTime + fixed);
  float frameDelta = Time::deltaTime;
  while (fixed > 0 && physicsAccumulator_ + 1e-9 >= fixed) {
    physicsAccumulator_ -= fixed;
    Time::deltaTime = static_cast<float>(fixed);
    RunUpdates(&Component::FixedUpdate);
    physics_->Step(static_cast<float>(fixed));
    physics_->DeliverContacts();
    physics2d_->Step(static_cast<float>(fixed));
    physics2d_->DeliverContacts();
    ++physicsSteps_;
  }
  Time::deltaTime = frameDelta;
}

unsigned char Engine::EmptyBit(int list) {
  return list == 0 ? Access::kEmptyUpdate : list == 1 ? Access::kEmptyFixedUpdate : Access::kEmptyLateUpdate;
}

void Engine::RebuildHookLists() {
  for (int k = 0; k < 3; ++k) {
    hookLists_[k].clear();
    for (Component* c : components_)
      if (c && !(Access::EmptyHooks(c) & EmptyBit(k))) hookLists_[k].push_back(c);
  }
  hookListsStale_ = false;
}

void Engine::RunUpdates(void (Component::*hook)()) {
  const bool update = hook == &Component::Update, late = hook == &Component::LateUpdate;
  const char* name = update ? "Update" : late ? "LateUpdate" : "FixedUpdate";
  const int k = update ? 0 : late ? 2 : 1;
  const unsigned char empty = EmptyBit(k);
  if (hookListsStale_) RebuildHookLists();
  // Components added during the pass have not started and are not updated until they have;
  // the list itself is only rebuilt between passes.
  const std::vector<Component*>& list = hookLists_[k];
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (Access::Destroying(c) || !Access::Started(c) || !Access::Enabled(c) || (Access::EmptyHooks(c) & empty) ||
        !c->gameObject->activeInHierarchy())
      continue;
    Guard(c, name, [c, hook] { (c->*hook)(); });
    if (Access::EmptyHooks(c) & empty) hookListsStale_ = true;  // found empty: drop it from the list
  }
}

void Engine::CallAll(void (Component::*hook)()) {
  std::vector<Ref<Component>> all(components_.begin(), components_.end());
  for (auto& ref : all)
    if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) Guard(c, "hook", [c, hook] { (c->*hook)(); });
}

void Engine::SetAppPaused(bool paused) {
  if (appPaused_ == paused) return;
  appPaused_ = paused;
  std::vector<Ref<Component>> all(components_.begin(), components_.end());
  for (auto& ref : all)
    if (Component* c = ref.Get(); c && c->IsActiveAndEnabled())
      Guard(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Engine::QuitApp() {
  if (quit_) return;
  CallAll(&Component::OnApplicationQuit);
  quit_ = true;
}

void Engine::Post(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(action));
}

void Engine::DrainMainThreadQueue() {
  // The batch swaps its room with the queue, so that posting allocates nothing once the two
  // have grown to the largest batch.
  std::vector<std::function<void()>> batch = std::move(drained_);
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    batch.swap(queue_);
  }
  for (auto& action : batch) Guard(nullptr, "main-thread callback", action);
  batch.clear();
  drained_ = std::move(batch);
}

// ---- objects and lifecycle ----

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(std::move(name)));
  GameObject* go = objects_.back().get();
  Access::RegistryIndex(go) = objects_.size() - 1;
  Access::Scene(go) = parent ? Access::Scene(parent->gameObject) : activeScene_.handle;
  if (parent) go->transform->SetParent(parent, false);
  return go;
}

void Engine::RegisterComponent(Component* c) {
  Access::RegistryIndex(c) = static_cast<int>(components_.size());
  components_.push_back(c);
  hookListsStale_ = true;
  if (building_ > 0 || !c->gameObject->activeInHierarchy()) return;
  Ref<Component> ref(c);
  Awaken(c);
  if (ref) RunEnableHooks(c);
}

void Engine::Awaken(Component* c) {
  if (Access::Awoken(c)) return;
  Access::Awoken(c) = true;
  Guard(c, "Awake", [c] { c->Awake(); });
}

void Engine::RunEnableHooks(Component* c) {
  if (!Access::Enabled(c) || Access::EnabledCalled(c) || Access::Destroying(c)) return;
  Access::EnabledCalled(c) = true;
  Ref<Component> ref(c);
  Guard(c, "OnEnable", [c] { c->OnEnable(); });
  if (ref && !Access::Started(c) && !Access::StartQueued(c)) {
    Access::StartQueued(c) = true;
    pendingStart_.emplace_back(c);
  }
}

namespace {
void CollectSubtree(GameObject* go, std::vector<Ref<Component>>& out) {
  for (const auto& c : go->Components())
    if (c.get() != go->transform) out.emplace_back(c.get());
  for (int i = 0; i < go->transform->ChildCount(); ++i) CollectSubtree(go->transform->GetChild(i)->gameObject, out);
}
}  // namespace

std::vector<Ref<Component>>& Engine::AcquireScratch() {
  // One buffer per nesting level: hooks run while a list is walked may activate or
  // deactivate other objects. Buffers keep their capacity, so steady play allocates nothing.
  if (scratchDepth_ == scratch_.size()) scratch_.emplace_back();
  auto& buffer = scratch_[scratchDepth_++];
  buffer.clear();
  return buffer;
}

void Engine::ReleaseScratch() { --scratchDepth_; }

// Gives the scratch buffer back however the walk ends (an asset error propagates through it).
struct ScratchLease {
  Engine& engine;
  ~ScratchLease() { engine.ReleaseScratch(); }
};

void Engine::ActivateSubtree(GameObject* go) {
  std::vector<Ref<Component>>& comps = AcquireScratch();
  ScratchLease lease{*this};
  CollectSubtree(go, comps);
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].Get();
    if (!c || !c->gameObject->activeInHierarchy()) continue;
    Awaken(c);
    if ((c = comps[i].Get()) && c->gameObject->activeInHierarchy()) RunEnableHooks(c);
  }
}

void Engine::Activate(GameObject* go) {
  if (building_ > 0) return;
  ActivateSubtree(go);
}

void Engine::Deactivate(GameObject* go) {
  std::vector<Ref<Component>>& comps = AcquireScratch();
  ScratchLease lease{*this};
  CollectSubtree(go, comps);
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].Get();
    if (!c) continue;
    routines_.StopAll(c);
    if (Access::EnabledCalled(c)) {
      Access::EnabledCalled(c) = false;
      Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
  }
}

void Engine::EnableComponent(Component* c) {
  if (building_ > 0 || !c->gameObject->activeInHierarchy()) return;
  Ref<Component> ref(c);
  Awaken(c);
  if (ref) RunEnableHooks(c);
}

void Engine::DisableComponent(Component* c) {
  if (!Access::EnabledCalled(c)) return;
  Access::EnabledCalled(c) = false;
  Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

void Engine::EndBuild(const std::vector<GameObject*>& created) {
  if (--building_ > 0) return;
  std::vector<Ref<GameObject>> roots(created.begin(), created.end());
  for (auto& ref : roots)
    if (GameObject* go = ref.Get(); go && go->activeInHierarchy()) ActivateSubtree(go);
}

void Engine::DestroyLater(Object* obj, float delay) {
  pendingDestroy_.push_back({Ref<Object>(obj), time_ + static_cast<double>(std::max(0.0f, delay))});
}

void Engine::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) DestroyObjectNow(go);
  else if (auto* t = dynamic_cast<Transform*>(obj)) DestroyObjectNow(t->gameObject);
  else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponentNow(c);
}

void Engine::DestroyComponentNow(Component* c) {
  if (Access::Destroying(c)) return;
  Ref<Component> ref(c);
  if (Access::EnabledCalled(c)) {
    Access::EnabledCalled(c) = false;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (!ref || Access::Destroying(c)) return;
  Access::Destroying(c) = true;
  if (Access::Awoken(c)) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
  routines_.StopAll(c);
  invokes_.CancelAll(c);
  if (Access::RegistryIndex(c) >= 0) components_[static_cast<size_t>(Access::RegistryIndex(c))] = nullptr;
  componentsHaveGaps_ = true;
  hookListsStale_ = true;
  // From here every handle to it reads null; the memory lives until the frame ends, so a
  // hook that destroyed its own object can still return safely.
  HandleTable::Instance().Release(c->Handle());
  auto& list = Access::Components(c->gameObject);
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      graveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
}

void Engine::DestroyObjectNow(GameObject* go) {
  if (Access::Destroying(go)) return;
  Access::Destroying(go) = true;
  std::vector<Ref<GameObject>> children;
  for (int i = 0; i < go->transform->ChildCount(); ++i) children.emplace_back(go->transform->GetChild(i)->gameObject);
  for (auto& child : children)
    if (GameObject* g = child.Get()) DestroyObjectNow(g);
  // The children left themselves linked (see below); unlinking them one by one would cost
  // a scan of the siblings each.
  go->transform->DetachChildren();
  std::vector<Ref<Component>> comps;
  for (const auto& c : Access::Components(go))
    if (c.get() != go->transform) comps.emplace_back(c.get());
  for (auto it = comps.rbegin(); it != comps.rend(); ++it)
    if (Component* c = it->Get()) DestroyComponentNow(c);
  // Under a parent that is itself being destroyed, the parent unlinks all its children at
  // once when they are done; until then the destroyed ones stay in its list.
  Transform* parent = go->transform->Parent();
  if (!parent || !Access::Destroying(parent->gameObject)) go->transform->SetParent(nullptr, false);
  HandleTable::Instance().Release(go->transform->Handle());
  HandleTable::Instance().Release(go->Handle());
  if (Access::RegistryIndex(go) < objects_.size() && objects_[Access::RegistryIndex(go)].get() == go) {
    auto& slot = objects_[Access::RegistryIndex(go)];
    graveyard_.push_back(std::move(slot));
    objectsHaveGaps_ = true;
  }
}

void Engine::MarkPersistent(GameObject* go) {
  Access::Scene(go) = kPersistentScene;
  for (int i = 0; i < go->transform->ChildCount(); ++i) MarkPersistent(go->transform->GetChild(i)->gameObject);
}

const std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (o && !Access::Destroying(o.get()) && !o->transform->Parent()) roots.push_back(o.get());
  return roots;
}

void Engine::FinishFrame() {
  if (!pendingDestroy_.empty()) {
    std::vector<PendingDestroy> due;
    std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) {
      if (p.dueTime > time_ + 1e-9) return false;
      due.push_back(p);
      return true;
    });
    for (auto& p : due)
      if (Object* o = p.target.Get()) DestroyNow(o);
  }
  if (pendingLoad_) LoadPending();
  EndInputFrame();
  graveyard_.clear();
  CompactLists();
}

void Engine::CompactLists() {
  if (objectsHaveGaps_) {
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
    for (size_t i = 0; i < objects_.size(); ++i) Access::RegistryIndex(objects_[i].get()) = i;
  }
  objectsHaveGaps_ = false;
  if (!componentsHaveGaps_) return;
  componentsHaveGaps_ = false;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) Access::RegistryIndex(components_[i]) = static_cast<int>(i);
}

void Engine::DestroyEverything() {
  for (int pass = 0; pass < 4 && !objects_.empty(); ++pass) {
    for (GameObject* root : RootObjects()) DestroyObjectNow(root);
    graveyard_.clear();
    CompactLists();
  }
  pendingStart_.clear();
  pendingDestroy_.clear();
}

// ---- scenes ----

AsyncOperation* Engine::NewAsyncOperation() {
  asyncOps_.push_back(std::make_unique<AsyncOperation>());
  return asyncOps_.back().get();
}

void Engine::RequestLoad(int buildIndex, AsyncOperation* op) {
  buildList_->Entry(buildIndex);  // throws AssetError for an unknown index
  pendingLoad_ = buildIndex;
  if (op) pendingAsync_.push_back(op);
}

void Engine::UnloadScene(int handle) {
  for (GameObject* root : RootObjects())
    if (Access::Scene(root) == handle) DestroyObjectNow(root);
}

void Engine::LoadPending() {
  int index = *pendingLoad_;
  pendingLoad_.reset();
  const BuildEntry& entry = buildList_->Entry(index);
  std::optional<SceneDocument> prefetched = prefetch_.Take(config_.assetsDir, entry.file);
  // Refuses a bad file before unloading.
  SceneDocument doc = prefetched ? std::move(*prefetched) : SceneLoader::Parse(config_.assetsDir, entry.file);
  UnloadScene(activeScene_.handle);
  graveyard_.clear();
  CompactLists();
  activeScene_ = Scene{index, entry.name, nextSceneHandle_++};
  levelTime_ = 0;
  Time::timeSinceLevelLoad = 0;
  SceneLoader::Build(doc, *this);
  for (AsyncOperation* op : pendingAsync_) {
    op->isDone = true;
    op->progress = 1.0f;
  }
  pendingAsync_.clear();
  prefetch_.Release(std::move(doc.json));
  SceneManager::sceneLoaded.Invoke(activeScene_);
}

void Engine::Validate() const {
  HandleTable::Instance().Validate();
  for (size_t i = 0; i < components_.size(); ++i) {
    const Component* c = components_[i];
    REDLINE_CHECK(c || componentsHaveGaps_, "a gap in the registry is flagged for compaction");
    if (c) REDLINE_CHECK(Access::RegistryIndex(c) == static_cast<int>(i), "a component knows its registry slot");
  }
  if (!hookListsStale_) {
    // Each hook list is the registry's components that may override the hook, in its order.
    for (int k = 0; k < 3; ++k) {
      size_t at = 0;
      for (const Component* c : hookLists_[k]) {
        while (at < components_.size() && components_[at] != c) ++at;
        REDLINE_CHECK(at < components_.size(), "a hook list follows the registry's order");
        ++at;
      }
    }
  }
  physics_->Validate();
  physics2d_->Validate();
}
