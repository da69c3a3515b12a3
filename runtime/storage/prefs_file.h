#pragma once
// One SQLite file of stored-settings rows, on the main thread's connection, in WAL mode:
// prefs.db, or the side file that takes the writes while prefs.db's log restarts.
//
// Each write outside Begin/Commit is one committed transaction before it returns. This
// connection never checkpoints; the store's checkpointers do that on connections of their own.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/storage/pref_value.h"

struct sqlite3;
struct sqlite3_stmt;

class PrefsFile {
 public:
  // `file` is opened as given (inside the resolved data directory); `shownFile` is how
  // messages name it. `pageSize` applies when the file is created; the log grows by a page
  // and a little more per write. Throws std::runtime_error with a one-line message when the file cannot
  // be opened or is not an intact store (not a database, corrupt, read-only, a symbolic link,
  // or holding a value that does not fit its type).
  PrefsFile(const std::filesystem::path& file, const std::filesystem::path& shownFile,
            int pageSize);
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  // Every row, replacing the map's value of a key already in it; returns the keys read.
  std::vector<std::string> LoadInto(PrefValues& values) const;

  // Writes throw std::runtime_error when they cannot be committed, leaving the file as it was.
  void Upsert(const std::string& key, const PrefValue& value);
  void Erase(const std::string& key);
  void DeleteAll();
  // Groups the writes between them into one transaction. Rollback never throws.
  void Begin();
  void Commit();
  void Rollback() noexcept;

  // Blocks until every committed write is on stable storage; returns at once when nothing
  // was written since the last Save.
  void Save();

  sqlite3* Handle() const { return db.get(); }
  // This open made the file; its log's entry in the directory is not flushed yet.
  bool Created() const { return created; }
  const std::filesystem::path& File() const { return file; }
  [[noreturn]] void FailWrite(const std::string& reason) const;

 private:
  using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
  using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

  Connection Open();
  void Configure(int pageSize);
  void CheckIntegrity();
  Statement Prepare(const char* sql) const;
  bool Exec(const char* sql) const;
  void StepWrite(sqlite3_stmt* statement);
  [[noreturn]] void FailOpen(const std::string& reason) const;

  std::filesystem::path file;
  std::filesystem::path shownFile;
  bool unsavedWrites = false;  // a commit happened since the last Save
  // Neither the file nor its log existed before this open; the data directory lock keeps
  // any other store from making them meanwhile.
  bool created = false;
  // Statements are finalized before the connection closes (reverse declaration order).
  Connection db;
  Statement upsert;
  Statement erase;
  Statement deleteAll;
  Statement countSave;
};
