/*
 * Passes scene requests on to the current Engine. Names are first resolved to build indices
 * through its build list, so both forms end in RequestLoad; the asynchronous ones also create an
 * operation, hand it over with the request and return it to the caller.
 */
#include "platform/engine/scene_manager.h"

#include "runtime/core/engine.h"
#include "runtime/scene/build_list.h"

void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestLoad(buildIndex); }

void SceneManager::LoadScene(const std::string& name) {
  Engine& e = Engine::Current();
  e.RequestLoad(e.Builds().Entry(name).index);
}

AsyncOperation* SceneManager::LoadSceneAsync(int buildIndex) {
  Engine& e = Engine::Current();
  AsyncOperation* op = e.NewAsyncOperation();
  e.RequestLoad(buildIndex, op);
  return op;
}

AsyncOperation* SceneManager::LoadSceneAsync(const std::string& name) {
  Engine& e = Engine::Current();
  return LoadSceneAsync(e.Builds().Entry(name).index);
}

Scene SceneManager::GetActiveScene() { return Engine::Current().ActiveScene(); }
int SceneManager::SceneCountInBuildSettings() { return Engine::Current().Builds().Count(); }
