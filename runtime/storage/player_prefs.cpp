#include "platform/engine/player_prefs.h"

#include "runtime/storage/active_prefs_store.h"
#include "runtime/storage/sqlite_prefs_store.h"

namespace {

// Not owned; main thread only, so a plain pointer.
SqlitePrefsStore* activeStore = nullptr;

}  // namespace

void SetActivePrefsStore(SqlitePrefsStore* store) { activeStore = store; }

SqlitePrefsStore* ActivePrefsStore() { return activeStore; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  return activeStore ? activeStore->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (activeStore) activeStore->SetInt(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return activeStore ? activeStore->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (activeStore) activeStore->SetFloat(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return activeStore ? activeStore->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (activeStore) activeStore->SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  return activeStore && activeStore->HasKey(key);
}

void PlayerPrefs::Save() {
  if (activeStore) activeStore->Save();
}

void PlayerPrefs::DeleteAll() {
  if (activeStore) activeStore->DeleteAll();
}
