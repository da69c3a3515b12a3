#pragma once
// The store that PlayerPrefs forwards to. The runtime sets it after opening the data
// directory and clears it (nullptr) before destroying the store; the pointer is not owned.
// Main thread only, like PlayerPrefs itself.

class SqlitePrefsStore;

void SetActivePrefsStore(SqlitePrefsStore* store);
// nullptr while no store is active.
SqlitePrefsStore* ActivePrefsStore();

#include <string>

#include "runtime/storage/pref_value.h"

// Told of each Set that PlayerPrefs forwards: with done false just before it, and with done
// true once it has returned (committed). A tool reading what a killed process reported can
// then tell the writes it had completed from the one under way. nullptr (the default) for
// none; main thread only.
using PrefsWriteObserver = void (*)(const std::string& key, const PrefValue& value, bool done);
void SetPrefsWriteObserver(PrefsWriteObserver observer);
