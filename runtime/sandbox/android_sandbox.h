#pragma once
// AndroidSandbox: the Android bridge, recorded; a knob makes every start fail.

#include <string>
#include <vector>
#include "platform/android.h"

class AndroidSandbox : public AndroidBridge {
 public:
  void StartActivity(const std::string& intentAction) override {
    if (fail) throw std::runtime_error("No Activity found to handle Intent { act=" + intentAction + " }");
    started_.push_back(intentAction);
  }
  const std::vector<std::string>& Started() const { return started_; }
  bool fail = false;

 private:
  std::vector<std::string> started_;
};
