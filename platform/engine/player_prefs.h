#pragma once
// Stored settings: integers, floats and texts that outlive the process, by case-sensitive
// key. Each key remembers the type it was last set with; a read with another type yields
// the read's default, and a Set with another type replaces the type.
//
// Every Set is committed when it returns, so a killed process loses nothing already set;
// Save additionally makes it survive a power loss. Main thread only.
//
// Before the runtime has opened a store (and after it has closed it), reads return their
// default, HasKey is false and writes are dropped without a trace.

#include <string>
#include <string_view>

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(std::string_view key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(std::string_view key);
  // Blocks until everything set so far is on stable storage; costs about one disk flush.
  static void Save();
  // For tests and tools; the game never deletes keys.
  static void DeleteAll();
};
