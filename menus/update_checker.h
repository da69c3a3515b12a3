#pragma once
// UpdateChecker: compares the app's version with the latest one the remote configuration
// publishes and, when the app is older, shows the blocking update panel whose button opens
// the store page. The check runs once per creation, startDelay seconds after the checker
// is first active; no connection, a failed fetch, a switched-off check or a version text
// that does not parse all end it with a log line and no panel.

#include <optional>
#include <string>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

class UpdateChecker : public Component {
 public:
  static constexpr const char* kStoreApp = "market://details?id=";
  static constexpr const char* kStoreWeb = "https://play.google.com/store/apps/details?id=";

  Ref<GameObject> updatePanel;
  std::string playStoreURL;
  std::string Version_Check = "Version_Check";
  std::string Latest_version = "Latest_version";
  float startDelay = 3.0f;

  void Start() override;
  // True exactly when `current` is older than `latest`; false when either does not parse.
  static bool IsUpdateRequired(const std::string& current, const std::string& latest);
  // Two to four dot-separated non-negative integers, or none.
  static std::optional<std::vector<int>> ParseVersion(const std::string& text);
  void ShowUpdatePanel();
  void OnUpdateButton();
  Routine CheckFlow();

  static void describe(TypeBuilder<UpdateChecker>& t);
};
