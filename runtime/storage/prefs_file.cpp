#include "runtime/storage/prefs_file.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "runtime/storage/no_follow.h"
#include "runtime/storage/sqlite_block_pool.h"

namespace fs = std::filesystem;

namespace {

// Only a checkpointer's connection can hold a lock this one needs (the data directory lock
// keeps other processes out), and the store does not write while one restarts the log; the
// timeout covers the short locks of a passive checkpoint.
constexpr int kBusyTimeoutMs = 1000;

// A log left longer than this by a pause-free stream is cut back when it next restarts.
constexpr const char* kLogLimit = "PRAGMA journal_size_limit = 16777216";

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL,"  // PrefEntry::Type
    "  value"                   // no affinity, so SQLite keeps the storage class it is given
    ") WITHOUT ROWID;"
    // One row counting Saves; bumping it is the commit that Save flushes.
    "CREATE TABLE IF NOT EXISTS saves ("
    "  id INTEGER PRIMARY KEY CHECK (id = 0),"
    "  count INTEGER NOT NULL"
    ");";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

constexpr const char* kCountSave =
    "INSERT INTO saves (id, count) VALUES (0, 1) "
    "ON CONFLICT (id) DO UPDATE SET count = count + 1";

// Keys may hold quotes and control characters; messages stay on one line.
std::string Quote(const std::string& text) {
  std::string quoted = "\"";
  for (char raw : text) {
    auto c = static_cast<unsigned char>(raw);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      constexpr const char* kHex = "0123456789abcdef";
      quoted += "\\x";
      quoted += kHex[c >> 4];
      quoted += kHex[c & 0xf];
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)))
              : std::string();
}

// A stored NaN comes back as NULL: SQLite does not keep NaN as a REAL.
std::optional<float> DecodeFloat(sqlite3_stmt* row, int column) {
  int storage = sqlite3_column_type(row, column);
  if (storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  if (storage != SQLITE_FLOAT) return std::nullopt;
  double value = sqlite3_column_double(row, column);
  if (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX)) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<int> DecodeInt(sqlite3_stmt* row, int column) {
  if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return std::nullopt;
  sqlite3_int64 value = sqlite3_column_int64(row, column);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::optional<PrefValue> DecodeRow(sqlite3_stmt* row) {
  switch (sqlite3_column_int64(row, 1)) {
    case 0:
      if (auto v = DecodeInt(row, 2)) return PrefValue(*v);
      break;
    case 1:
      if (auto v = DecodeFloat(row, 2)) return PrefValue(*v);
      break;
    case 2:
      if (sqlite3_column_type(row, 2) == SQLITE_TEXT) return PrefValue(ColumnText(row, 2));
      break;
  }
  return std::nullopt;
}

// Process-wide settings, made before the first connection.
void PrepareSqlite() {
  static std::once_flag once;
  std::call_once(once, [] {
    // No allocation statistics: their global mutex would let a checkpoint thread that the
    // scheduler took off the CPU while holding it stall the main thread's next allocation.
    // Accepted only before SQLite initializes, hence first.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    SqliteBlockPool::Install();
    InstallNoFollowOpen();
  });
}

}  // namespace

PrefsFile::PrefsFile(const fs::path& path, const fs::path& shownPath, int pageSize)
    : file(path),
      shownFile(shownPath),
      db(Open()),
      upsert(nullptr, sqlite3_finalize),
      erase(nullptr, sqlite3_finalize),
      deleteAll(nullptr, sqlite3_finalize),
      countSave(nullptr, sqlite3_finalize) {
  Configure(pageSize);
  // A file this open made has nothing to check yet, and its schema is made without the
  // flushes of a first commit (the log's header, the directory): a power loss before them
  // leaves a log that does not check out, which SQLite ignores, and the schema is made again.
  if (!created) CheckIntegrity();
  if (created && !Exec("PRAGMA synchronous = OFF")) FailOpen(sqlite3_errmsg(db.get()));
  if (!Exec(kCreateSchema)) FailOpen(sqlite3_errmsg(db.get()));
  if (created && !Exec("PRAGMA synchronous = NORMAL")) FailOpen(sqlite3_errmsg(db.get()));
  upsert = Prepare(kUpsert);
  erase = Prepare("DELETE FROM prefs WHERE key = ?1");
  deleteAll = Prepare("DELETE FROM prefs");
  countSave = Prepare(kCountSave);
}

PrefsFile::Connection PrefsFile::Open() {
  // Named before SQLite tries, so that the message says which file is the link.
  created = true;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::path companion = file;
    companion += suffix;
    struct stat info {};
    if (::lstat(companion.c_str(), &info) != 0 && errno == ENOENT) continue;
    if (std::string_view(suffix) != "-shm") created = false;  // the file or its log is there
    if (auto problem = SymlinkProblem(companion)) FailOpen(*problem);
  }
  PrepareSqlite();
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                               SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  Connection connection(raw, sqlite3_close);
  if (rc != SQLITE_OK) FailOpen(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  if (sqlite3_db_readonly(raw, "main") == 1) FailOpen("the file is read-only");
  return connection;
}

void PrefsFile::Configure(int pageSize) {
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // Ignored by a file that already exists.
  std::string size = "PRAGMA page_size = " + std::to_string(pageSize);
  if (!Exec(size.c_str())) FailOpen(sqlite3_errmsg(db.get()));
  // The first statement that reads the file, so a non-database fails here.
  Statement journal = Prepare("PRAGMA journal_mode = WAL");
  int rc = sqlite3_step(journal.get());
  if (rc != SQLITE_ROW) FailOpen(sqlite3_errmsg(db.get()));
  if (ColumnText(journal.get(), 0) != "wal") FailOpen("the file system does not support WAL");
  // NORMAL in WAL mode: a commit is a write into the log without a flush, which a killed
  // process cannot undo; only a power loss can, and Save covers that.
  if (!Exec("PRAGMA synchronous = NORMAL") || !Exec("PRAGMA wal_autocheckpoint = 0") ||
      !Exec(kLogLimit)) {
    FailOpen(sqlite3_errmsg(db.get()));
  }
}

// Run at open, while the file is small and nothing depends on it yet, so that a damaged
// store is refused with a clear message instead of failing at some later write.
void PrefsFile::CheckIntegrity() {
  Statement check = Prepare("PRAGMA quick_check(1)");
  int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) FailOpen(sqlite3_errmsg(db.get()));
  std::string verdict = ColumnText(check.get(), 0);
  if (verdict == "ok") return;
  // The verdict may start with a "*** in database main ***" line; the last line says what.
  FailOpen("the database is damaged (" + verdict.substr(verdict.rfind('\n') + 1) + ")");
}

std::vector<std::string> PrefsFile::LoadInto(PrefValues& values) const {
  Statement rows = Prepare("SELECT key, type, value FROM prefs");
  std::vector<std::string> keys;
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    std::string key = ColumnText(rows.get(), 0);
    std::optional<PrefValue> value = DecodeRow(rows.get());
    if (!value) FailOpen("key " + Quote(key) + " holds a value that does not fit its type");
    values.insert_or_assign(key, std::move(*value));
    keys.push_back(std::move(key));
  }
  if (rc != SQLITE_DONE) FailOpen(sqlite3_errmsg(db.get()));
  return keys;
}

PrefsFile::Statement PrefsFile::Prepare(const char* sql) const {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw, sqlite3_finalize);
  if (rc != SQLITE_OK) FailOpen(sqlite3_errmsg(db.get()));
  return statement;
}

bool PrefsFile::Exec(const char* sql) const {
  return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void PrefsFile::Upsert(const std::string& key, const PrefValue& value) {
  sqlite3_stmt* s = upsert.get();
  // SQLite takes lengths as int; anything longer is beyond its own limit anyway.
  constexpr size_t kMaxLength = std::numeric_limits<int>::max();
  if (key.size() > kMaxLength) FailWrite("key too long");
  int rc = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
  if (rc == SQLITE_OK) {
    if (const int* i = std::get_if<int>(&value)) {
      rc = sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      rc = sqlite3_bind_double(s, 3, *f);
    } else {
      const std::string& text = std::get<std::string>(value);
      if (text.size() > kMaxLength) rc = SQLITE_TOOBIG;
      if (rc == SQLITE_OK) {
        rc = sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
  }
  if (rc != SQLITE_OK) {
    sqlite3_clear_bindings(s);
    FailWrite("key " + Quote(key.substr(0, 80)) + ": " + sqlite3_errstr(rc));
  }
  StepWrite(s);
}

void PrefsFile::Erase(const std::string& key) {
  int rc = sqlite3_bind_text(erase.get(), 1, key.data(), static_cast<int>(key.size()),
                             SQLITE_STATIC);
  if (rc != SQLITE_OK) FailWrite(sqlite3_errstr(rc));
  StepWrite(erase.get());
}

void PrefsFile::DeleteAll() { StepWrite(deleteAll.get()); }

void PrefsFile::Begin() {
  if (!Exec("BEGIN")) FailWrite(sqlite3_errmsg(db.get()));
}

void PrefsFile::Commit() {
  if (!Exec("COMMIT")) FailWrite(sqlite3_errmsg(db.get()));
}

void PrefsFile::Rollback() noexcept {
  if (!sqlite3_get_autocommit(db.get())) Exec("ROLLBACK");
}

// Runs a prepared write and leaves the statement ready for reuse, with no pointer to the
// caller's strings left bound.
void PrefsFile::StepWrite(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) FailWrite(error);
  unsavedWrites = true;
}

// A commit under synchronous=FULL flushes the log, and one flush of the log covers every
// commit before it. That is a single fsync of one file; a FULL checkpoint would instead copy
// pages into the database and flush both files, and would have to wait for the background
// checkpoint to let go of the log.
void PrefsFile::Save() {
  if (!unsavedWrites) return;
  if (!Exec("PRAGMA synchronous = FULL")) FailWrite(sqlite3_errmsg(db.get()));
  int rc = sqlite3_step(countSave.get());
  std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db.get());
  sqlite3_reset(countSave.get());
  bool restored = Exec("PRAGMA synchronous = NORMAL");
  if (rc != SQLITE_DONE) FailWrite(error);
  if (!restored) FailWrite(sqlite3_errmsg(db.get()));
  unsavedWrites = false;
}

void PrefsFile::FailOpen(const std::string& reason) const {
  throw std::runtime_error("cannot open stored settings at " + shownFile.string() + ": " + reason);
}

void PrefsFile::FailWrite(const std::string& reason) const {
  throw std::runtime_error("cannot write stored settings at " + shownFile.string() + ": " +
                           reason);
}
