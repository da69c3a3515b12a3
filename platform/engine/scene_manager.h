#pragma once
// Scenes by build index and by name (assets/build.json), loads that replace the active
// scene at the end of the frame, and the scene-loaded notification.

#include <stdexcept>
#include <string>
#include "platform/engine/event.h"

struct Scene {
  int buildIndex = -1;
  std::string name;
  int handle = 0;  // 0 for no scene; the surviving scene has its own handle
  bool IsValid() const { return handle != 0; }
};

// A load that completes at the end of a later frame. `isDone` turns true once loaded.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0.0f;
};

// An asset, scene or build list that cannot be used, with where and why.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SceneManager {
 public:
  // Throw AssetError for an index or name that is not in the build list.
  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  static AsyncOperation* LoadSceneAsync(int buildIndex);
  static AsyncOperation* LoadSceneAsync(const std::string& name);
  static Scene GetActiveScene();
  static int SceneCountInBuildSettings();

  static inline Event<Scene> sceneLoaded;
};
