#pragma once
// SolarEngineInit: starts SolarEngine attribution when it first becomes active, once per
// launch (it lives in the boot scene). Its two callbacks only write to the console log.

#include <string>
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class SolarEngineInit : public Component {
 public:
  std::string AppKey;

  void Start() override;

  static void describe(TypeBuilder<SolarEngineInit>& t);

 private:
  static void OnInitCompleted(int code);
  static void OnAttribution(int errorCode, const std::string& attribution);
};
