/*
 * Forwards PlayerPrefs calls to the active store. With none set, getters return the caller's
 * default, HasKey is false, and writes, Save and DeleteAll do nothing. The three setters go
 * through Observed, which reports a write to the optional observer before and after it; DeleteAll
 * and Save are not reported.
 */
#include "platform/engine/player_prefs.h"

#include "runtime/storage/active_prefs_store.h"
#include "runtime/storage/sqlite_prefs_store.h"

namespace {

// Not owned; main thread only, so a plain pointer.
SqlitePrefsStore* activeStore = nullptr;
PrefsWriteObserver writeObserver = nullptr;

// Runs `set` between the observer's two calls; no call after a write that threw.
template <typename Set>
void Observed(const std::string& key, const PrefValue& value, Set set) {
  if (!writeObserver) return set();
  writeObserver(key, value, false);
  set();
  writeObserver(key, value, true);
}

}  // namespace

void SetActivePrefsStore(SqlitePrefsStore* store) { activeStore = store; }

SqlitePrefsStore* ActivePrefsStore() { return activeStore; }

void SetPrefsWriteObserver(PrefsWriteObserver observer) { writeObserver = observer; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return activeStore ? activeStore->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  // The int becomes a temporary PrefValue of index 0 that lives until Observed returns, so both
  // observer calls see the same value. With no store, the observer is not called either.
  if (activeStore) Observed(key, value, [&] { activeStore->SetInt(key, value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return activeStore ? activeStore->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (activeStore) Observed(key, value, [&] { activeStore->SetFloat(key, value); });
}

std::string PlayerPrefs::GetString(std::string_view key, const std::string& defaultValue) {
  return activeStore ? activeStore->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  // The text is copied into a PrefValue even when no observer is set; the store is handed the
  // caller's string.
  if (activeStore) Observed(key, value, [&] { activeStore->SetString(key, value); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return activeStore && activeStore->HasKey(key);
}

void PlayerPrefs::Save() {
  if (activeStore) activeStore->Save();
}

void PlayerPrefs::DeleteAll() {
  if (activeStore) activeStore->DeleteAll();
}
