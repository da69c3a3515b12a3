#include "runtime/storage/sqlite_prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "runtime/storage/sync_directory.h"

namespace fs = std::filesystem;

namespace {

// Diverted keys folded back into prefs.db per Set: two short transactions, well inside a
// frame, and few enough Sets that a window's keys are home again soon after it.
constexpr size_t kFoldPerSet = 16;

// Keys a session may set for the first time without allocating, and the bytes of key text
// each has room for (the game's longest keys are under 40).
constexpr size_t kSpareNodes = 64;
constexpr size_t kSpareKeyRoom = 48;

// prefs.db keeps SQLite's usual page. The side file holds only a window's keys, and its log
// takes a whole window's writes while prefs.db restarts, however long a slow disk makes that:
// small pages make each of those writes an eighth of the log.
constexpr int kMainPageSize = 4096;
constexpr int kSidePageSize = 512;

// Bytes of both logs (a frame is a page and a 24-byte header) past which a restart under way
// is hurried, and past which a Set waits for it. Windows keep the logs within about twice
// kRestartPages of prefs.db; only a checkpointer starved of CPU or of disk lets them grow
// this far. A log cut back at its restart keeps its file at the size limit (16 MiB), so the
// two files stay under the ceiling and one limit more: 60 MiB.
constexpr int64_t kHurryBytes = 32LL << 20;
constexpr int64_t kCeilingBytes = 44LL << 20;

// Creates every missing level and lists the parent of each level it created in `unsynced`,
// for the first Save to flush, so that it survives a power loss along with the directory
// itself; until a Save nothing is promised to, and the flushes stay off the open. Returns
// the directory with symbolic links resolved: the files inside it are then opened with
// every path element but the last known not to be a link, which lets SQLite refuse a link
// as the last one.
fs::path ResolveDirectory(const fs::path& dir, const fs::path& shownFile,
                          std::vector<fs::path>& unsynced) {
  try {
    fs::path target = fs::absolute(dir);
    fs::path existing = target;
    while (!fs::exists(existing)) existing = existing.parent_path();
    fs::create_directories(target);
    for (fs::path level = target; level != existing && level.has_relative_path();
         level = level.parent_path()) {
      unsynced.push_back(level.parent_path());
    }
    return fs::canonical(target);
  } catch (const fs::filesystem_error& error) {
    throw std::runtime_error("cannot open stored settings at " + shownFile.string() +
                             ": cannot create directory " + dir.string() + ": " +
                             error.code().message());
  }
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
  // Bitwise for floats: -0 must overwrite 0, and a NaN equals the NaN it was set from.
  if (a.index() == 1 && b.index() == 1) {
    return std::bit_cast<uint32_t>(std::get<1>(a)) == std::bit_cast<uint32_t>(std::get<1>(b));
  }
  return a == b;
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(const fs::path& dataDir)
    : file(dataDir / "prefs.db"),
      dir(ResolveDirectory(dataDir, file, unsyncedDirs)),
      lock(dir / "prefs.lock", file),
      main(dir / "prefs.db", file, kMainPageSize),
      side(dir / "prefs-side.db", dataDir / "prefs-side.db", kSidePageSize),
      // prefs.db's first commit starts its log on this thread, as before any store.
      mainCheckpointer(dir / "prefs.db", false) {
  // Its log's entry in the directory, which its first commit left unflushed.
  if (main.Created()) unsyncedDirs.push_back(dir);
  main.LoadInto(values);
  if (side.OpenedAtOnce()) FoldAllAtOpen(side.File().LoadInto(values));
  MakeSpareNodes();
  // Installed last: replaces SQLite's own auto-checkpoint (also off), which would run here.
  sqlite3_wal_hook(main.Handle(), &SqlitePrefsStore::OnWalCommit, this);
}

// Leaves every key in prefs.db, so that between runs the side file is empty.
SqlitePrefsStore::~SqlitePrefsStore() {
  sqlite3_wal_hook(main.Handle(), nullptr, nullptr);
  WaitForRestarts();
  if (!diverted.empty()) FoldSome(diverted.size());
  if (diverted.empty()) side.RemoveOnClose();
}

// A run killed with keys in the side file left their latest values there; they are already
// in `values` and go home now, before anything else is written.
void SqlitePrefsStore::FoldAllAtOpen(const std::vector<std::string>& sideKeys) {
  if (sideKeys.empty()) return;
  diverted.insert(sideKeys.begin(), sideKeys.end());
  if (FoldSome(diverted.size())) {
    side.Checkpointer().RequestRestart();
  } else {
    route = Route::Folding;  // tried again at each Set
  }
}

int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue) const {
  auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

float SqlitePrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : defaultValue;
}

std::string SqlitePrefsStore::GetString(std::string_view key,
                                        const std::string& defaultValue) const {
  auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : defaultValue;
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
  return values.contains(key);
}

void SqlitePrefsStore::SetInt(const std::string& key, int value) { Set(key, value); }

void SqlitePrefsStore::SetFloat(const std::string& key, float value) { Set(key, value); }

void SqlitePrefsStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

void SqlitePrefsStore::Set(const std::string& key, PrefValue value) {
  auto found = values.find(key);
  if (found != values.end() && SameValue(found->second, value)) return;
  bool toSide = route == Route::Diverting || diverted.contains(key);
  (toSide ? side.File() : main).Upsert(key, value);
  if (toSide) diverted.insert(key);
  if (found != values.end()) {
    found->second = std::move(value);
  } else {
    Insert(key, std::move(value));
  }
  Advance();
}

void SqlitePrefsStore::MakeSpareNodes() {
  spareNodes.reserve(kSpareNodes);
  PrefValues scratch;
  for (size_t i = 0; i < kSpareNodes; ++i) {
    scratch.emplace(std::string(), PrefValue());
    PrefValues::node_type node = scratch.extract(scratch.begin());
    node.key().reserve(kSpareKeyRoom);
    spareNodes.push_back(std::move(node));
  }
}

void SqlitePrefsStore::Insert(const std::string& key, PrefValue value) {
  if (spareNodes.empty()) {
    values.emplace(key, std::move(value));
    return;
  }
  PrefValues::node_type node = std::move(spareNodes.back());
  spareNodes.pop_back();
  node.key() = key;
  node.mapped() = std::move(value);
  values.insert(std::move(node));
}

void SqlitePrefsStore::Advance() {
  switch (route) {
    case Route::Direct:
      // The side file's log must have restarted after the last window before it takes a new one.
      if (mainWalPages < kRestartPages) return;
      if (!side.Ready()) return RestartWithoutWindow();
      if (side.Restarting()) HoldLogs(side.Checkpointer());
      if (side.Restarting()) return;
      side.ForgetLog();
      route = Route::Diverting;
      mainCheckpointer.RequestRestart();
      return;
    case Route::Diverting:
      if (mainCheckpointer.Restarting()) HoldLogs(mainCheckpointer);
      if (mainCheckpointer.Restarting()) return;
      route = Route::Folding;
      mainWalPages = 0;
      [[fallthrough]];
    case Route::Folding:
      FoldSome(kFoldPerSet);
      if (diverted.empty()) {
        route = Route::Direct;
        side.Checkpointer().RequestRestart();
      }
      return;
  }
}

int64_t SqlitePrefsStore::LogBytes() const {
  return int64_t{mainWalPages} * (kMainPageSize + 24) + int64_t{side.WalPages()} * (kSidePageSize + 24);
}

// Called while `restarting` holds up the next window: the logs grow meanwhile, and past the
// ceiling this Set waits for the restart rather than let them grow without bound.
void SqlitePrefsStore::HoldLogs(WalCheckpointer& restarting) {
  int64_t bytes = LogBytes();
  if (bytes < kHurryBytes) return;
  restarting.Hurry();
  while (bytes >= kCeilingBytes && restarting.Restarting()) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// Without a side file (still being made, or it could not be made) there is no window: past
// the ceiling the Set waits for prefs.db's log to restart, as Save would.
void SqlitePrefsStore::RestartWithoutWindow() {
  if (LogBytes() < kCeilingBytes) return;
  mainCheckpointer.RequestRestart();
  mainCheckpointer.Hurry();
  WaitForRestarts();
  mainWalPages = 0;
}

// Writes the current values of the first `count` diverted keys to prefs.db, then removes
// them from the side file: a kill between the two leaves the same value in both. False when
// either transaction failed; the keys then stay diverted, which is still correct, and are
// tried again later.
bool SqlitePrefsStore::FoldSome(size_t count) {
  if (diverted.empty()) return true;
  auto end = std::next(diverted.begin(), static_cast<std::ptrdiff_t>(std::min(count, diverted.size())));
  try {
    main.Begin();
    for (auto key = diverted.begin(); key != end; ++key) main.Upsert(*key, values.at(*key));
    main.Commit();
    side.File().Begin();
    for (auto key = diverted.begin(); key != end; ++key) side.File().Erase(*key);
    side.File().Commit();
  } catch (const std::runtime_error&) {
    main.Rollback();
    side.File().Rollback();
    return false;
  }
  diverted.erase(diverted.begin(), end);
  return true;
}

// Save and DeleteAll may write to a file whose log is restarting; they wait for the restart
// instead of for the checkpointer's lock, which a slow disk could hold past the busy timeout.
// Looked at every 50 µs: a restart often takes less than that, the side file's first one
// (its log's start, just after the store opens) among them, and the first launch's first
// Save comes then; a millisecond's sleep made that Save take one.
void SqlitePrefsStore::WaitForRestarts() const {
  while (mainCheckpointer.Restarting() || (side.Ready() && side.Restarting())) {
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

void SqlitePrefsStore::Save() {
  WaitForRestarts();
  main.Save();
  if (side.Ready()) side.File().Save();
  for (const fs::path& level : unsyncedDirs) SyncDirectory(level);
  unsyncedDirs.clear();
}

// The side file first: a kill in between then leaves prefs.db's rows, as if the call had not
// been made, rather than resurrecting diverted keys.
void SqlitePrefsStore::DeleteAll() {
  WaitForRestarts();
  // A side file still being made holds no rows.
  if (side.Ready()) side.File().DeleteAll();
  main.DeleteAll();
  diverted.clear();
  values.clear();
}

PrefEntry PrefEntry::Of(const std::string& key, const PrefValue& value) {
  PrefEntry entry;
  entry.key = key;
  entry.type = static_cast<Type>(value.index());
  if (const int* i = std::get_if<int>(&value)) entry.intValue = *i;
  if (const float* f = std::get_if<float>(&value)) entry.floatValue = *f;
  if (const std::string* s = std::get_if<std::string>(&value)) entry.stringValue = *s;
  return entry;
}

std::vector<PrefEntry> SqlitePrefsStore::Entries() const {
  std::vector<PrefEntry> entries;
  entries.reserve(values.size());
  for (const auto& [key, value] : values) entries.push_back(PrefEntry::Of(key, value));
  return entries;
}

// Called by SQLite on this thread after each commit to prefs.db, with the log's length.
int SqlitePrefsStore::OnWalCommit(void* store, sqlite3*, const char*, int walPages) {
  auto* self = static_cast<SqlitePrefsStore*>(store);
  self->mainWalPages = walPages;
  return SQLITE_OK;
}
