#pragma once
// The app as the game sees it. Opening an address and quitting are recorded for the
// runtime and tests to read, never performed: a headless run must not leave the process
// or start a browser. Main thread only.

#include <string>
#include <string_view>
#include <vector>

class Application {
 public:
  static inline std::string version = "1.0";
  static inline std::string platformName = "Android";
  static inline bool isEditor = false;

  static void OpenURL(std::string_view url);
  static void Quit();

  // Every address passed to OpenURL since the last reset, oldest first.
  static const std::vector<std::string>& OpenedURLs();
  static bool QuitRequested();

  // Restores the defaults above and forgets the recorded calls.
  static void Reset();
  static void ResetForTests() { Reset(); }
};
