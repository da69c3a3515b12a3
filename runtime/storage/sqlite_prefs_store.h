#pragma once
// The stored settings of one data directory, kept in <dataDir>/prefs.db (SQLite, WAL mode)
// and mirrored in memory, which is what every read consults.
//
// Durability: each Set is one committed transaction before it returns, so a killed process
// loses nothing already set; Save also makes it survive a power loss. The main connection
// never checkpoints: background checkpointers do, on connections of their own, so a Set never
// waits for the database file to be written.
//
// Bounded log: a log restarts only after a checkpoint that caught up with every commit, which
// a stream of Sets never leaves room for, and starting a log over flushes it. So once
// prefs.db's log reaches kRestartPages the Sets divert to a side file,
// <dataDir>/prefs-side.db, while prefs.db is checkpointed and its log started over in the
// background; then the diverted keys fold back into prefs.db a few per Set. A key is in the side file only while it is in `diverted`, and
// there it holds the key's latest value, so opening reads prefs.db and then lets the side
// file's rows win. A store that closes with no key diverted removes the side file, and one
// that finds none makes it in the background (see SidePrefsFile).
//
// A restart held up (a starved checkpointer, a slow disk, a reader of the file) lets the logs
// grow while the Sets wait for the next window: past a ceiling a Set waits for the restart,
// so both logs together never pass it by more than one write.
//
// One store per data directory: <dataDir>/prefs.lock is held exclusively while it is open.
// None of the files is opened through a symbolic link.
//
// Not thread-safe: one thread (the main thread) makes every call.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/data_dir_lock.h"
#include "runtime/storage/pref_value.h"
#include "runtime/storage/prefs_file.h"
#include "runtime/storage/side_prefs_file.h"
#include "runtime/storage/wal_checkpointer.h"

struct sqlite3;

// One stored setting, as listed by `redline prefs`.
struct PrefEntry {
  enum class Type { Int, Float, String };
  std::string key;
  Type type = Type::Int;
  int intValue = 0;          // meaningful when type is Int
  float floatValue = 0.0f;   // meaningful when type is Float
  std::string stringValue;   // meaningful when type is String

  static PrefEntry Of(const std::string& key, const PrefValue& value);
};

class SqlitePrefsStore {
 public:
  // prefs.db's log length, in 4 KiB pages, at which Sets divert while it restarts.
  static constexpr int kRestartPages = 4096;

  // Creates the directory and the file when missing. Throws std::runtime_error, with a
  // one-line message naming the file, when the file cannot be opened or is not an intact
  // store (not a database, corrupt, read-only, a symbolic link, or holding a value that does
  // not fit its type), or when another store holds the data directory ("data directory in
  // use by another process").
  explicit SqlitePrefsStore(const std::filesystem::path& dataDir);
  ~SqlitePrefsStore();
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  // A key stored with another type reads as absent.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, const std::string& defaultValue = "") const;
  bool HasKey(std::string_view key) const;

  // Each Set replaces the key's value and type. Setting the value a key already holds
  // writes nothing. Throws std::runtime_error when the write cannot be committed, in which
  // case the key keeps its previous value.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // Blocks until every committed write is on stable storage; returns at once when nothing
  // was written since the last Save. Both it and DeleteAll may wait for a log restart to
  // finish (a few flushes), which a Set never does.
  void Save();
  void DeleteAll();

  // Sorted by key, bytewise.
  std::vector<PrefEntry> Entries() const;
  const std::filesystem::path& File() const { return file; }

 private:
  // Where Sets go; the transitions are Direct -> Diverting (log long) -> Folding (log
  // restarted) -> Direct (no key left in the side file).
  enum class Route {
    Direct,     // every Set to prefs.db
    Diverting,  // every Set to the side file; prefs.db's checkpointer is restarting its log
    Folding,    // diverted keys to the side file, the rest to prefs.db; each Set folds a few
  };

  static int OnWalCommit(void* store, sqlite3* db, const char* schema, int walPages);
  void Set(const std::string& key, PrefValue value);
  void Insert(const std::string& key, PrefValue value);
  void MakeSpareNodes();
  void Advance();
  int64_t LogBytes() const;
  void HoldLogs(WalCheckpointer& restarting);
  void RestartWithoutWindow();
  bool FoldSome(size_t count);
  void WaitForRestarts() const;
  void FoldAllAtOpen(const std::vector<std::string>& sideKeys);

  std::filesystem::path file;
  // Directories whose new entries the next Save flushes: declared before `dir`, which
  // fills it.
  std::vector<std::filesystem::path> unsyncedDirs;
  std::filesystem::path dir;  // the data directory, symbolic links resolved
  PrefValues values;  // equal to the committed rows at all times
  // Nodes made at open for keys set for the first time, with room for a key's text, so
  // that a new key set in play (a first prize, a first refuel) allocates nothing.
  std::vector<PrefValues::node_type> spareNodes;
  std::set<std::string> diverted;  // the keys whose latest value is in the side file
  Route route = Route::Direct;
  int mainWalPages = 0;  // prefs.db's log length after the last commit to it

  // Declaration order is teardown order reversed: checkpointers stop first, then the
  // files close (prefs.db last, so its close folds the log into the database file), then
  // the lock is released.
  DataDirLock lock;
  PrefsFile main;
  SidePrefsFile side;
  WalCheckpointer mainCheckpointer;
};
