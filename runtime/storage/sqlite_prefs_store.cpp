#include "runtime/storage/sqlite_prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// A checkpoint is requested each time the log has grown by this many pages (4 KiB each)
// since the last request: large enough that the thread wakes rarely, small enough that the
// log stays around a megabyte under ordinary use.
constexpr int kCheckpointPages = 256;

// A pass that commits raced with leaves the log unable to restart, so the checkpointer
// follows up at once with shorter passes over what arrived meanwhile, up to this many.
constexpr int kPassesPerRequest = 8;

// When the last pass was raced, the checkpointer tries again after this long even without
// a request, so that a log left long by a stream of writes is finished off once it pauses.
constexpr std::chrono::milliseconds kRetryAfter{500};

// Only another process can hold a lock the main connection needs (the checkpointer never
// takes the writer's lock); such contention is waited out rather than failing the write.
constexpr int kBusyTimeoutMs = 1000;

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

// Best effort: a directory's new entries reach the disk only when the directory is flushed.
void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Creates every missing level and flushes the parent of each level it created, so that
// a Save on the first launch survives a power loss along with the directory itself.
void CreateDirectories(const fs::path& dir) {
  fs::path target = fs::absolute(dir);
  fs::path existing = target;
  while (!fs::exists(existing)) existing = existing.parent_path();
  fs::create_directories(target);
  for (fs::path level = target; level != existing && level.has_relative_path();
       level = level.parent_path()) {
    SyncDirectory(level.parent_path());
  }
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

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
  // Bitwise for floats: -0 must overwrite 0, and a NaN equals the NaN it was set from.
  if (a.index() == 1 && b.index() == 1) {
    return std::bit_cast<uint32_t>(std::get<1>(a)) == std::bit_cast<uint32_t>(std::get<1>(b));
  }
  return a == b;
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(const fs::path& dataDir)
    : file(dataDir / "prefs.db"),
      mainDb(Open()),
      checkpointDb(nullptr, sqlite3_close),
      upsert(nullptr, sqlite3_finalize),
      deleteAll(nullptr, sqlite3_finalize),
      countSave(nullptr, sqlite3_finalize) {
  ConfigureMain();
  CheckIntegrity();
  if (!Exec(kCreateSchema)) FailOpen(sqlite3_errmsg(mainDb.get()));
  Load();
  upsert = Prepare(kUpsert);
  deleteAll = Prepare("DELETE FROM prefs");
  countSave = Prepare(kCountSave);
  checkpointDb = OpenCheckpointConnection();
  // Installed last: replaces SQLite's own auto-checkpoint, which would run on this thread.
  sqlite3_wal_hook(mainDb.get(), &SqlitePrefsStore::OnWalCommit, this);
  checkpointer = std::jthread([this](std::stop_token stop) { RunCheckpoints(stop); });
}

// Members tear down in the order their declaration documents.
SqlitePrefsStore::~SqlitePrefsStore() = default;

SqlitePrefsStore::Connection SqlitePrefsStore::Open() {
  try {
    CreateDirectories(file.parent_path());
  } catch (const fs::filesystem_error& error) {
    FailOpen("cannot create directory " + file.parent_path().string() + ": " +
             error.code().message());
  }
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  Connection db(raw, sqlite3_close);
  if (rc != SQLITE_OK) FailOpen(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  if (sqlite3_db_readonly(raw, "main") == 1) FailOpen("the file is read-only");
  return db;
}

void SqlitePrefsStore::ConfigureMain() {
  sqlite3_busy_timeout(mainDb.get(), kBusyTimeoutMs);
  // The first statement that reads the file, so a non-database fails here.
  Statement journal = Prepare("PRAGMA journal_mode = WAL");
  int rc = sqlite3_step(journal.get());
  if (rc != SQLITE_ROW) FailOpen(sqlite3_errmsg(mainDb.get()));
  if (ColumnText(journal.get(), 0) != "wal") FailOpen("the file system does not support WAL");
  // NORMAL in WAL mode: a commit is a write into the log without a flush, which a killed
  // process cannot undo; only a power loss can, and Save covers that.
  if (!Exec("PRAGMA synchronous = NORMAL") || !Exec("PRAGMA wal_autocheckpoint = 0")) {
    FailOpen(sqlite3_errmsg(mainDb.get()));
  }
}

// Run at open, while the file is small and nothing depends on it yet, so that a damaged
// store is refused with a clear message instead of failing at some later write.
void SqlitePrefsStore::CheckIntegrity() {
  Statement check = Prepare("PRAGMA quick_check(1)");
  int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) FailOpen(sqlite3_errmsg(mainDb.get()));
  std::string verdict = ColumnText(check.get(), 0);
  if (verdict == "ok") return;
  // The verdict may start with a "*** in database main ***" line; the last line says what.
  FailOpen("the database is damaged (" + verdict.substr(verdict.rfind('\n') + 1) + ")");
}

void SqlitePrefsStore::Load() {
  Statement rows = Prepare("SELECT key, type, value FROM prefs");
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    std::string key = ColumnText(rows.get(), 0);
    std::optional<Value> value;
    switch (sqlite3_column_int64(rows.get(), 1)) {
      case static_cast<int>(PrefEntry::Type::Int):
        if (auto v = DecodeInt(rows.get(), 2)) value = *v;
        break;
      case static_cast<int>(PrefEntry::Type::Float):
        if (auto v = DecodeFloat(rows.get(), 2)) value = *v;
        break;
      case static_cast<int>(PrefEntry::Type::String):
        if (sqlite3_column_type(rows.get(), 2) == SQLITE_TEXT) value = ColumnText(rows.get(), 2);
        break;
    }
    if (!value) FailOpen("key " + Quote(key) + " holds a value that does not fit its type");
    values.emplace(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) FailOpen(sqlite3_errmsg(mainDb.get()));
}

SqlitePrefsStore::Connection SqlitePrefsStore::OpenCheckpointConnection() {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  Connection db(raw, sqlite3_close);
  if (rc != SQLITE_OK) FailOpen(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  // NORMAL makes each checkpoint flush the log before copying it and the database after,
  // which is what keeps a power loss during a checkpoint harmless.
  if (sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    FailOpen(sqlite3_errmsg(raw));
  }
  return db;
}

SqlitePrefsStore::Statement SqlitePrefsStore::Prepare(const char* sql) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(mainDb.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw, sqlite3_finalize);
  if (rc != SQLITE_OK) FailOpen(sqlite3_errmsg(mainDb.get()));
  return statement;
}

bool SqlitePrefsStore::Exec(const char* sql) {
  return sqlite3_exec(mainDb.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int SqlitePrefsStore::GetInt(const std::string& key, int defaultValue) const {
  auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

float SqlitePrefsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : defaultValue;
}

std::string SqlitePrefsStore::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
  auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : defaultValue;
}

bool SqlitePrefsStore::HasKey(const std::string& key) const {
  return values.contains(key);
}

void SqlitePrefsStore::SetInt(const std::string& key, int value) { Set(key, value); }

void SqlitePrefsStore::SetFloat(const std::string& key, float value) { Set(key, value); }

void SqlitePrefsStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

void SqlitePrefsStore::Set(const std::string& key, Value value) {
  auto found = values.find(key);
  if (found != values.end() && SameValue(found->second, value)) return;
  Commit(key, value);
  if (found != values.end()) {
    found->second = std::move(value);
  } else {
    values.emplace(key, std::move(value));
  }
}

void SqlitePrefsStore::Commit(const std::string& key, const Value& value) {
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

// Runs a prepared write as its own transaction and leaves the statement ready for reuse,
// with no pointer to the caller's strings left bound.
void SqlitePrefsStore::StepWrite(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(mainDb.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) FailWrite(error);
  unsavedWrites = true;
}

// A commit under synchronous=FULL flushes the log, and one flush of the log covers every
// commit before it. That is a single fsync of one file; a FULL checkpoint would instead copy
// pages into the database and flush both files, and would have to wait for the background
// checkpoint to let go of the log.
void SqlitePrefsStore::Save() {
  if (!unsavedWrites) return;
  if (!Exec("PRAGMA synchronous = FULL")) FailWrite(sqlite3_errmsg(mainDb.get()));
  int rc = sqlite3_step(countSave.get());
  std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(mainDb.get());
  sqlite3_reset(countSave.get());
  bool restored = Exec("PRAGMA synchronous = NORMAL");
  if (rc != SQLITE_DONE) FailWrite(error);
  if (!restored) FailWrite(sqlite3_errmsg(mainDb.get()));
  unsavedWrites = false;
}

void SqlitePrefsStore::DeleteAll() {
  StepWrite(deleteAll.get());
  values.clear();
}

std::vector<PrefEntry> SqlitePrefsStore::Entries() const {
  std::vector<PrefEntry> entries;
  entries.reserve(values.size());
  for (const auto& [key, value] : values) {
    PrefEntry entry;
    entry.key = key;
    entry.type = static_cast<PrefEntry::Type>(value.index());
    if (const int* i = std::get_if<int>(&value)) entry.intValue = *i;
    if (const float* f = std::get_if<float>(&value)) entry.floatValue = *f;
    if (const std::string* s = std::get_if<std::string>(&value)) entry.stringValue = *s;
    entries.push_back(std::move(entry));
  }
  return entries;
}

void SqlitePrefsStore::FailOpen(const std::string& reason) const {
  throw std::runtime_error("cannot open stored settings at " + file.string() + ": " + reason);
}

void SqlitePrefsStore::FailWrite(const std::string& reason) const {
  throw std::runtime_error("cannot write stored settings at " + file.string() + ": " + reason);
}

// Called by SQLite on the committing thread after each commit, with the log's length.
int SqlitePrefsStore::OnWalCommit(void* store, sqlite3*, const char*, int walPages) {
  static_cast<SqlitePrefsStore*>(store)->RequestCheckpointIfDue(walPages);
  return SQLITE_OK;
}

void SqlitePrefsStore::RequestCheckpointIfDue(int walPages) {
  commits.fetch_add(1, std::memory_order_relaxed);
  // A shorter log than last time means a checkpoint completed and the log restarted.
  if (walPages < walPagesAtLastRequest) walPagesAtLastRequest = 0;
  if (walPages - walPagesAtLastRequest < kCheckpointPages) return;
  walPagesAtLastRequest = walPages;
  {
    std::lock_guard lock(checkpointMutex);
    checkpointRequested = true;
  }
  checkpointWake.notify_one();
}

void SqlitePrefsStore::RunCheckpoints(std::stop_token stop) {
  auto requested = [this] { return checkpointRequested; };
  bool caughtUp = true;
  std::unique_lock lock(checkpointMutex);
  while (!stop.stop_requested()) {
    if (caughtUp) {
      checkpointWake.wait(lock, stop, requested);
    } else {
      checkpointWake.wait_for(lock, stop, kRetryAfter, requested);
    }
    if (stop.stop_requested()) return;
    checkpointRequested = false;
    lock.unlock();
    caughtUp = Checkpoint();
    lock.lock();
  }
}

// PASSIVE never takes the writer's lock, so the main thread's commits proceed while pages
// are copied and flushed. The log restarts at the first commit after a pass that no commit
// raced with; a stream of commits without a pause as long as a short pass therefore keeps
// the log growing until the stream pauses. True when the last pass was such a pass.
bool SqlitePrefsStore::Checkpoint() {
  for (int pass = 0; pass < kPassesPerRequest; ++pass) {
    uint64_t before = commits.load(std::memory_order_relaxed);
    int rc = sqlite3_wal_checkpoint_v2(checkpointDb.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                       nullptr, nullptr);
    // A failed pass leaves the log valid, only longer; the retry comes after kRetryAfter.
    if (rc != SQLITE_OK) return false;
    if (commits.load(std::memory_order_relaxed) == before) return true;
  }
  return false;
}
