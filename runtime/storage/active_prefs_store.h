#pragma once
// The store that PlayerPrefs forwards to. The runtime sets it after opening the data
// directory and clears it (nullptr) before destroying the store; the pointer is not owned.
// Main thread only, like PlayerPrefs itself.

class SqlitePrefsStore;

void SetActivePrefsStore(SqlitePrefsStore* store);
// nullptr while no store is active.
SqlitePrefsStore* ActivePrefsStore();
