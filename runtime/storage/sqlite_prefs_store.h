#pragma once
// The stored settings of one data directory, kept in <dataDir>/prefs.db (SQLite, WAL mode)
// and mirrored in memory, which is what every read consults.
//
// Durability: each Set is one committed transaction before it returns, so a killed process
// loses nothing already set; Save also makes it survive a power loss. The main connection
// never checkpoints: its commits only wake a background thread, which checkpoints on a
// connection of its own, so the caller never waits for the database file to be written.
//
// Not thread-safe: one thread (the main thread) makes every call.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One stored setting, as listed by `redline prefs`.
struct PrefEntry {
  enum class Type { Int, Float, String };
  std::string key;
  Type type = Type::Int;
  int intValue = 0;          // meaningful when type is Int
  float floatValue = 0.0f;   // meaningful when type is Float
  std::string stringValue;   // meaningful when type is String
};

class SqlitePrefsStore {
 public:
  // Creates the directory and the file when missing. Throws std::runtime_error, with a
  // one-line message naming the file, when the file cannot be opened or is not an intact
  // store (not a database, corrupt, read-only, or holding a value that does not fit its type).
  explicit SqlitePrefsStore(const std::filesystem::path& dataDir);
  ~SqlitePrefsStore();
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  // A key stored with another type reads as absent.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;

  // Each Set replaces the key's value and type. Setting the value a key already holds
  // writes nothing. Throws std::runtime_error when the write cannot be committed, in which
  // case the key keeps its previous value.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // Blocks until every committed write is on stable storage; returns at once when nothing
  // was written since the last Save.
  void Save();
  void DeleteAll();

  // Sorted by key, bytewise.
  std::vector<PrefEntry> Entries() const;
  const std::filesystem::path& File() const { return file; }

 private:
  // The alternative's index is the PrefEntry::Type value and the type code stored on disk.
  using Value = std::variant<int, float, std::string>;
  using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
  using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

  Connection Open();
  void ConfigureMain();
  void CheckIntegrity();
  void Load();
  Connection OpenCheckpointConnection();
  Statement Prepare(const char* sql);
  bool Exec(const char* sql);

  void Set(const std::string& key, Value value);
  void Commit(const std::string& key, const Value& value);
  void StepWrite(sqlite3_stmt* statement);
  [[noreturn]] void FailOpen(const std::string& reason) const;
  [[noreturn]] void FailWrite(const std::string& reason) const;

  static int OnWalCommit(void* store, sqlite3* db, const char* schema, int walPages);
  void RequestCheckpointIfDue(int walPages);
  void RunCheckpoints(std::stop_token stop);
  bool Checkpoint();

  std::filesystem::path file;
  std::map<std::string, Value> values;  // equal to the committed rows at all times
  bool unsavedWrites = false;           // a commit happened since the last Save
  int walPagesAtLastRequest = 0;        // touched only by the committing (main) thread

  // Declaration order is teardown order reversed: the checkpoint thread stops first, then
  // statements are finalized, then the checkpoint connection closes, and the main connection
  // closes last so that its close folds the log back into the database file.
  Connection mainDb;
  Connection checkpointDb;
  Statement upsert;
  Statement deleteAll;
  Statement countSave;
  std::mutex checkpointMutex;
  std::condition_variable_any checkpointWake;
  bool checkpointRequested = false;  // guarded by checkpointMutex
  // Commits so far; the checkpointer compares it around a pass to see whether one raced it.
  std::atomic<uint64_t> commits{0};
  std::jthread checkpointer;
};
