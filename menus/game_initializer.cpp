/*
 * Queues LoadScene by the string name that describe also registers, so a rename must change the
 * string in both places.
 */
#include "menus/game_initializer.h"

#include "platform/engine/scene_manager.h"

void GameInitializer::Start() { Invoke("LoadScene", kDelaySeconds); }

void GameInitializer::LoadScene() { SceneManager::LoadSceneAsync(NextSceneIndex); }

void GameInitializer::describe(TypeBuilder<GameInitializer>& t) {
  t.field("NextSceneIndex", &GameInitializer::NextSceneIndex).op("LoadScene", &GameInitializer::LoadScene);
}
