#pragma once
// The runtime's driving template: the car catalogue (assets/cars.json) and the highway
// settings (assets/highway_settings.json), read on first use. One per engine: Reset()
// points it at the engine's assets folder. A file that does not fit is refused with an
// AssetError naming the file and the JSON position.

#include <optional>
#include <string>
#include <vector>
#include "platform/driving_template.h"

class RuntimeDrivingTemplate : public DrivingTemplate {
 public:
  explicit RuntimeDrivingTemplate(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

  const std::vector<CarEntry>& Cars() const override;
  const HighwaySettings& Settings() const override;
  // The loaded settings, writable: a scenario changes them for this engine's life.
  HighwaySettings& EditableSettings() { return Settings(), *settings_; }

  // Reads and checks one file; throws AssetError.
  static std::vector<CarEntry> LoadCars(const std::string& assetsDir);
  static HighwaySettings LoadSettings(const std::string& assetsDir);

  static RuntimeDrivingTemplate& Instance();
  static void Reset(const std::string& assetsDir);

 private:
  std::string assetsDir_;
  // Filled on first read; a failed read leaves them empty so that the next one reports again.
  mutable std::optional<std::vector<CarEntry>> cars_;
  mutable std::optional<HighwaySettings> settings_;
};
