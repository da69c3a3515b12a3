#pragma once
// The text of the AssetError that `f()` throws, or "" when it throws none.

#include <string>
#include "platform/engine/scene_manager.h"

template <class F>
std::string AssetErrorOf(F f) {
  try {
    f();
  } catch (const AssetError& e) {
    return e.what();
  }
  return "";
}
