/*
 * Deactivates its own object on Awake when sceneIndex is negative or not below the build's scene
 * count.
 */
#include "menus/scene_offer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"

void SceneOffer::Awake() {
  if (sceneIndex < 0 || sceneIndex >= SceneManager::SceneCountInBuildSettings()) gameObject->SetActive(false);
}

void SceneOffer::describe(TypeBuilder<SceneOffer>& t) { t.field("sceneIndex", &SceneOffer::sceneIndex); }
