#include "platform/prefs.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>
#ifdef __linux__
#include <pthread.h>
#endif

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <system_error>

#include "platform/log.h"

namespace platform {
namespace {

// One row per key. The type is kept beside the value so a float NaN (which SQLite stores as
// NULL) and any value a tool writes are read back as what they were set as.
// WITHOUT ROWID keeps the rows in the key's own b-tree, so reading every row at open also
// reads the whole index and finds its damage.
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* SelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* Upsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* DeleteOne = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteEvery = "DELETE FROM prefs";
// A damaged b-tree stops a scan at the damage: reading from both ends keeps the rows either side.
constexpr const char* SelectAllBackwards = "SELECT key, type, value FROM prefs ORDER BY key DESC";

// Where every change is its own commit into the database (the web, whose page copies each
// changed file of the data folder whole into the browser's storage after every batch of
// changes, or a journal that cannot be used), the WAL is checkpointed every few pages and cut
// back after each checkpoint, so it stays near 64 KB instead of growing to the 4 MB of the
// default checkpoint and staying there.
constexpr const char* SmallWal[] = {"PRAGMA wal_autocheckpoint=16", "PRAGMA journal_size_limit=65536"};

// A reader (a tool looking at the file) may hold the database for a moment.
constexpr int BusyWaitMs = 2000;

constexpr std::string_view JournalSuffix = ".journal";

constexpr std::string_view IntName = "int";
constexpr std::string_view FloatName = "float";
constexpr std::string_view StringName = "string";

// Errors that say nothing about the file itself: another process holds it, or the folder or
// the disk refuses us (a read-only file reads as a "disk I/O error" once WAL needs writing).
// They are the folder's fault: moving the file aside for them would throw away a sound one.
bool FileIsBlameless(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_AUTH:
    case SQLITE_PROTOCOL: return true;
    default: return false;
  }
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // Static: the statement is stepped and reset before the caller's text can go away.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string_view ColumnText(sqlite3_stmt* statement, int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
  return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, index))};
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path out = file;
  out += std::string(suffix);
  return out;
}

std::string Describe(std::string_view what, std::string_view key) {
  std::string text = "prefs: cannot " + std::string(what);
  if (!key.empty()) text += " \"" + std::string(key) + "\"";
  return text;
}

}  // namespace

struct Prefs::OpenResult {
  int rc = SQLITE_OK;
  std::string reason;
  bool Ok() const { return rc == SQLITE_OK; }
};

Prefs::Prefs(std::filesystem::path file, std::chrono::milliseconds foldThreadAwake)
    : file_(std::move(file)), foldThreadAwake_(foldThreadAwake) {
  OpenOnDisk();
  // Room for many more keys than a game has: a set that adds a key past the room rehashes
  // every key, which costs more than a frame allows a set.
  values_.reserve(std::max(KeysReserved, 2 * values_.size()));
}

void Prefs::HoldInMemory(std::string why) {
  Close();
  journal_.Close();
  std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
  folderError_ = "cannot use the data folder " + folder.string() + ": " + why;
  Log::Error("prefs: " + folderError_ + "; this run keeps its settings in memory only");
}

bool Prefs::OpenOnDisk() {
  std::error_code ec;
  if (file_.has_parent_path()) {
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
      HoldInMemory("cannot make it (" + ec.message() + ")");
      return false;
    }
  }

  // The journal first: its lock keeps a second copy of the game off every file of the store.
  // Where a mapped file is only a copy in memory (the web) there is no journal: every change
  // goes into the database at once.
  std::string journalReason;
  const PrefsJournal::OpenResult opened = PrefsJournal::MappingPersists
                                              ? journal_.Open(WithSuffix(file_, JournalSuffix), journalReason)
                                              : PrefsJournal::OpenResult::Failed;
  if (opened == PrefsJournal::OpenResult::Held) {
    HoldInMemory("another copy of the game is using it");
    return false;
  }
  if (opened == PrefsJournal::OpenResult::Denied) {
    HoldInMemory("cannot write " + journal_.File().string() + " (" + journalReason + ")");
    return false;
  }

  OpenResult first = Open(file_.string());
  if (!first.Ok()) {
    if (FileIsBlameless(first.rc)) {
      HoldInMemory("cannot open " + file_.string() + " (" + first.reason + ")");
      return false;
    }
    const std::size_t kept = db_ ? Salvage() : 0;
    Map salvaged = std::move(values_);
    values_.clear();
    Close();
    std::filesystem::path aside = CorruptCopyName(file_);
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
      HoldInMemory(file_.string() + " is damaged (" + first.reason + ") and cannot be moved aside (" + ec.message() +
                   ")");
      return false;
    }
    // SQLite's own journals belong to the damaged file; kept under the names it looks for
    // beside the moved file. Ours holds changes newer than the file: kept in place, replayed
    // over the rows that still read, and copied beside the moved file too.
    for (std::string_view journal : {std::string_view("-wal"), std::string_view("-shm")})
      std::filesystem::rename(WithSuffix(file_, journal), WithSuffix(aside, journal), ec);
    std::string copyFailed;
    if (journal_.IsOpen() && !journal_.ReadEmpty()) journal_.CopyTo(WithSuffix(aside, JournalSuffix), copyFailed);

    OpenResult fresh = Open(file_.string());
    std::string failed = fresh.Ok() ? (values_ = std::move(salvaged), SaveAll()) : fresh.reason;
    if (!failed.empty()) {
      HoldInMemory(file_.string() + " is damaged (" + first.reason + "), moved aside to " + aside.string() +
                   ", and a fresh one cannot be made (" + failed + ")");
      return false;
    }
    Log::Error("prefs: " + file_.string() + " is damaged (" + first.reason + "); moved aside to " + aside.string() +
               ", starting afresh with the " + std::to_string(kept) + " setting(s) that still read");
  }
  if (PrefsJournal::MappingPersists) OpenJournal(opened, journalReason);
  return folderError_.empty();
}

Prefs::~Prefs() {
  if (journal_.IsMapped()) {
    std::string failed = FoldAll();
    if (!failed.empty())
      Log::Error("prefs: cannot fold the journal " + journal_.File().string() + " into " + file_.string() + " (" +
                 failed + "); it keeps every change for the next launch");
  }
  if (folder_.joinable()) {
    {
      std::lock_guard lock(foldMutex_);
      stopFolding_ = true;
    }
    foldChanged_.notify_all();
    folder_.join();
  }
  journal_.Close();
  Close();
}

Prefs::OpenResult Prefs::Open(const std::string& path) {
  values_.clear();
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto failed = [&](int code) {
    return OpenResult{code == SQLITE_OK ? SQLITE_ERROR : code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)};
  };
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, BusyWaitMs);
  // SQLite opens a file it may not write for reading only, and says so only at the first write.
  if (sqlite3_db_readonly(db_, "main") == 1) return {SQLITE_READONLY, "the file is read-only"};

  // WAL with synchronous=NORMAL: a commit is in the log file (the OS page cache) when it
  // returns, so it survives the game being killed at any moment; only a power loss or an OS
  // crash can drop the last commits, and even then the database stays consistent.
  // Exclusive locking, set before WAL so the log index lives in our memory: the store owns
  // the file while open, and a write needs no file-lock calls.
  const char* setup[] = {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                         CreateTable};
  for (const char* sql : setup) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
  }

  std::string check;
  rc = sqlite3_exec(
      db_, "PRAGMA quick_check",
      [](void* out, int, char** row, char**) {
        auto& text = *static_cast<std::string*>(out);
        if (!text.empty()) text += "; ";
        text += row[0] ? row[0] : "";
        return 0;
      },
      &check, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  if (check != "ok") return {SQLITE_CORRUPT, check};

  if (!PrefsJournal::MappingPersists) KeepWalSmall();
  rc = Prepare();
  if (rc != SQLITE_OK) return failed(rc);
  rc = Load();
  if (rc != SQLITE_OK) return failed(rc);
  return {};
}

void Prefs::KeepWalSmall() {
  // A setting refused leaves the default, which is only bigger.
  for (const char* sql : SmallWal) sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

int Prefs::Prepare() {
  for (auto [sql, statement] :
       {std::pair{Upsert, &upsert_}, std::pair{DeleteOne, &delete_}, std::pair{DeleteEvery, &deleteAll_}}) {
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

namespace {

// The row under `select` into `values`; false when its value is not of its type.
template <typename Map>
bool ReadRow(sqlite3_stmt* select, Map& values) {
  std::string key(ColumnText(select, 0));
  std::string_view type = ColumnText(select, 1);
  int column = sqlite3_column_type(select, 2);
  if (type == IntName && column == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(select, 2);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    values.insert_or_assign(std::move(key), static_cast<int>(v));
  } else if (type == FloatName && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) {
    values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(select, 2)));
  } else if (type == FloatName && column == SQLITE_NULL) {
    values.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
  } else if (type == StringName && column == SQLITE_TEXT) {
    values.insert_or_assign(std::move(key), std::string(ColumnText(select, 2)));
  } else {
    return false;
  }
  return true;
}

}  // namespace

int Prefs::Load() {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, SelectAll, -1, &select, nullptr);
  if (rc != SQLITE_OK) return rc;
  int skipped = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW)
    if (!ReadRow(select, values_)) ++skipped;
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return rc;
  if (skipped > 0)
    Log::Warning("prefs: " + std::to_string(skipped) + " unreadable value(s) in " + file_.string() +
                 " ignored; their keys read as absent");
  return SQLITE_OK;
}

std::size_t Prefs::Salvage() {
  values_.clear();
  for (const char* sql : {SelectAll, SelectAllBackwards}) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &select, nullptr) == SQLITE_OK)
      while (sqlite3_step(select) == SQLITE_ROW) ReadRow(select, values_);
    sqlite3_finalize(select);
  }
  return values_.size();
}

std::string Prefs::SaveAll() {
  auto failed = [&](int rc) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return std::string(sqlite3_errstr(rc));
  };
  int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  for (const auto& [key, value] : values_)
    if ((rc = Step(RowStatement(key))) != SQLITE_DONE) return failed(rc);
  if ((rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
  return {};
}

void Prefs::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

template <typename T>
const T* Prefs::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Store(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

Prefs::Value& Prefs::Slot(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
  return it->second;
}

void Prefs::Store(std::string_view key, Value value) {
  ++changes_;
  Value& stored = Slot(key);
  stored = std::move(value);
  if (journal_.IsMapped()) {
    if (const int* i = std::get_if<int>(&stored)) {
      EncodeJournalInt(record_, key, *i);
    } else if (const float* f = std::get_if<float>(&stored)) {
      EncodeJournalFloat(record_, key, *f);
    } else {
      EncodeJournalRecord(record_, JournalChange::String, key, std::get<std::string>(stored));
    }
    Journal(key, "save");
  } else if (upsert_) {
    Write(RowStatement(key), key, "save");
  }
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

Prefs::Type Prefs::TypeOf(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return Type::None;
  static constexpr Type ByIndex[] = {Type::Int, Type::Float, Type::String};
  return ByIndex[it->second.index()];
}

void Prefs::DeleteKey(std::string_view key) {
  ++changes_;
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  // Written even for a key absent in memory: an earlier failed delete may have left it on disk.
  if (journal_.IsMapped()) {
    EncodeJournalRecord(record_, JournalChange::Delete, key, {});
    Journal(key, "delete");
  } else if (delete_) {
    Write(RowStatement(key), key, "delete");
  }
}

void Prefs::DeleteAll() {
  ++changes_;
  values_.clear();
  if (journal_.IsMapped()) {
    // Whatever could not be saved before is gone now.
    unsaved_.clear();
    unsavedClearAll_ = false;
    EncodeJournalRecord(record_, JournalChange::DeleteAll, {}, {});
    Journal({}, "delete all keys", true);
  } else if (deleteAll_) {
    Write(deleteAll_, {}, "delete all keys");
  }
}

std::vector<std::string> Prefs::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

void Prefs::Flush() {
  if (!journal_.IsMapped()) return;
  std::string failed = FoldAll();
  if (!failed.empty())
    Log::Error("prefs: cannot fold the journal " + journal_.File().string() + " into " + file_.string() + " (" +
               failed + "); it keeps every change and is folded later");
}

int Prefs::Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc;
}

void Prefs::Write(sqlite3_stmt* statement, std::string_view key, std::string_view what) {
  int rc = Step(statement);
  if (rc == SQLITE_DONE) return;
  Log::Error(Describe(what, key) + " in " + file_.string() + " (" + sqlite3_errstr(rc) +
             "); the change holds until the game closes");
}

sqlite3_stmt* Prefs::RowStatement(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    BindText(delete_, 1, key);
    return delete_;
  }
  BindText(upsert_, 1, key);
  const Value& stored = it->second;
  if (const int* v = std::get_if<int>(&stored)) {
    BindText(upsert_, 2, IntName);
    sqlite3_bind_int(upsert_, 3, *v);
  } else if (const float* f = std::get_if<float>(&stored)) {
    BindText(upsert_, 2, FloatName);
    sqlite3_bind_double(upsert_, 3, *f);
  } else {
    BindText(upsert_, 2, StringName);
    BindText(upsert_, 3, std::get<std::string>(stored));
  }
  return upsert_;
}

sqlite3_stmt* Prefs::RecordStatement(const JournalRecord& record) {
  if (record.change == JournalChange::Delete) {
    BindText(delete_, 1, record.key);
    return delete_;
  }
  BindText(upsert_, 1, record.key);
  switch (record.change) {
    case JournalChange::Int:
      BindText(upsert_, 2, IntName);
      sqlite3_bind_int(upsert_, 3, record.Int());
      break;
    case JournalChange::Float:
      BindText(upsert_, 2, FloatName);
      sqlite3_bind_double(upsert_, 3, record.Float());
      break;
    default:
      BindText(upsert_, 2, StringName);
      BindText(upsert_, 3, record.value);
      break;
  }
  return upsert_;
}

void Prefs::OpenJournal(PrefsJournal::OpenResult opened, const std::string& reason) {
  const std::string journalName = journal_.File().string();
  if (opened != PrefsJournal::OpenResult::Opened) {
    KeepWalSmall();
    Log::Error("prefs: cannot open the journal " + journalName + " (" + reason + "); every change is saved to " +
               file_.string() + " directly");
    return;
  }
  const JournalScan scan = journal_.Replay([this](const JournalRecord& record) { Apply(record); });
  if (scan.unreadable > 0) {
    std::filesystem::path aside = CorruptCopyName(journal_.File());
    std::string failed;
    const bool copied = journal_.CopyTo(aside, failed);
    Log::Warning("prefs: the journal " + journalName + " holds " + std::to_string(scan.unreadable) +
                 " unreadable byte(s) among " + std::to_string(scan.records) + " sound change(s); " +
                 (copied ? "a copy is kept at " + aside.string() : "no copy could be kept (" + failed + ")") +
                 ", and the unreadable bytes are dropped");
  }
  if (scan.records > 0) {
    std::string failed = FoldRecords(journal_.ReplayedRecords(), FoldOf::Replayed);
    if (!failed.empty()) {
      HoldInMemory("cannot save the journal " + journalName + " into " + file_.string() + " (" + failed + ")");
      return;
    }
  }
  std::string failed;
  if (!journal_.MapEmpty(failed)) {
    StopJournal("prefs: cannot use the journal " + journalName + " (" + failed + ")");
    return;
  }
  setterCore_.store(ThreadCores::CurrentCore(), std::memory_order_relaxed);  // the sets most likely run here
  folder_ = std::thread([this] { FoldLoop(); });
  // Until it has moved off this core: a thread started on a busy core first runs at the next
  // scheduler tick, taking the core from whatever set is running then.
  std::unique_lock lock(foldMutex_);
  foldChanged_.wait(lock, [&] { return foldStarted_; });
}

void Prefs::Apply(const JournalRecord& record) {
  switch (record.change) {
    case JournalChange::Int: Slot(record.key) = record.Int(); break;
    case JournalChange::Float: Slot(record.key) = record.Float(); break;
    case JournalChange::String: Slot(record.key) = std::string(record.value); break;
    case JournalChange::Delete:
      if (auto it = values_.find(record.key); it != values_.end()) values_.erase(it);
      break;
    case JournalChange::DeleteAll: values_.clear(); break;
  }
}

void Prefs::Journaled(std::string_view key, bool clearAll) {
  if (clearAll || unsaved_.empty()) return;
  if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);  // the record supersedes it
}

void Prefs::Journal(std::string_view key, std::string_view what, bool clearAll) {
  if (!journal_.Append(record_)) {
    NoRoom(key, what, clearAll);
    return;
  }
  Journaled(key, clearAll);
  // Folded early while the fold thread has nothing else to do, so that most of the time every
  // segment but the active one is empty and the sets have the whole ring to run on into.
  if (journal_.ActiveBytes() >= FoldAtBytes && emptyUpTo_.load(std::memory_order_acquire) == activeSeq_) MoveOn();
}

bool Prefs::MoveOn() {
  journal_.Freeze();
  ++handedOver_;
  // A store, with no lock: taking the fold thread's lock or waking it costs a set tens of
  // microseconds on a busy machine. Paired with the fold thread's store to foldAsleep_ before
  // it looks here a last time: one of the two sees the other's.
  const int core = ThreadCores::CurrentCore();
  setterCore_.store(core, std::memory_order_relaxed);
  frozenUpTo_.store(activeSeq_ + 1, std::memory_order_seq_cst);
  if (foldAsleep_.load(std::memory_order_seq_cst)) {
    ++foldWakes_;
    // Woken where it may run, which must not be this core: it would take it from the sets.
    foldCores_.KeepOff(core);
    // Once this thread has held the lock, the fold thread is either waiting or yet to look at
    // frozenUpTo_; woken after the lock is let go, it does not wait for it.
    { std::lock_guard lock(foldMutex_); }
    foldChanged_.notify_all();
  }
  return EnterNext();
}

bool Prefs::EnterNext() {
  const std::uint64_t next = activeSeq_ + 1;
  // The segment was last written as number next - Segments: it must have been folded since.
  if (next >= emptyUpTo_.load(std::memory_order_acquire) + PrefsJournal::Segments) return false;
  journal_.MarkEmpty(SegmentOf(next));
  journal_.Start(SegmentOf(next));
  activeSeq_ = next;
  return true;
}

void Prefs::NoRoom(std::string_view key, std::string_view what, bool clearAll) {
  if (record_.size() <= PrefsJournal::MaxRecordBytes()) {
    // Into the next segment while the folds go on; the set waits only when changes outran the
    // folds by the whole ring.
    bool moved = MoveOn();
    if (!moved) {
      WaitForFolds();
      moved = EnterNext();
    }
    if (moved && journal_.Append(record_)) {
      Journaled(key, clearAll);
      return;
    }
  }
  // Too long for a segment, or folds keep failing. The change is in memory already, so folding
  // everything with it saves it after every change before it.
  if (clearAll) {
    unsavedClearAll_ = true;
  } else {
    unsaved_.emplace(key);
  }
  std::string failed = FoldAll();
  if (!failed.empty())
    Log::Error(Describe(what, key) + " in " + file_.string() + " (" + failed +
               "); the change holds in memory until it can be saved");
}

std::string Prefs::FoldRecords(const std::vector<std::string_view>& runs, FoldOf what) {
  const bool withUnsaved = what == FoldOf::Everything;
  // The last change of each key; a deletion of every key forgets the changes before it. A
  // flood of sets leaves many records per key, so the lookup per record is a hash; the keys
  // are written in order, which keeps the database's b-tree walk short.
  std::unordered_map<std::string_view, JournalRecord> last;
  last.reserve(KeysReserved);
  bool clearAll = false;
  const JournalVisitor keepLast = [&](const JournalRecord& record) {
    if (record.change == JournalChange::DeleteAll) {
      last.clear();
      clearAll = true;
    } else {
      last.insert_or_assign(record.key, record);
    }
  };
  for (std::string_view run : runs) {
    if (what == FoldOf::Replayed) {
      ScanJournalRecords(run, keepLast);
    } else {
      ForEachStoredRecord(run, keepLast);
    }
  }
  std::vector<const JournalRecord*> ordered;
  ordered.reserve(last.size());
  for (const auto& [key, record] : last) ordered.push_back(&record);
  std::sort(ordered.begin(), ordered.end(),
            [](const JournalRecord* a, const JournalRecord* b) { return a->key < b->key; });

  auto failed = [&](int rc) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return std::string(sqlite3_errstr(rc));
  };
  int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  if (clearAll && (rc = Step(deleteAll_)) != SQLITE_DONE) return failed(rc);
  for (const JournalRecord* record : ordered)
    if ((rc = Step(RecordStatement(*record))) != SQLITE_DONE) return failed(rc);
  if (withUnsaved && unsavedClearAll_) {
    if ((rc = Step(deleteAll_)) != SQLITE_DONE) return failed(rc);
    for (const auto& [key, value] : values_)
      if ((rc = Step(RowStatement(key))) != SQLITE_DONE) return failed(rc);
  } else if (withUnsaved) {
    for (const std::string& key : unsaved_)
      if ((rc = Step(RowStatement(key))) != SQLITE_DONE) return failed(rc);
  }
  if ((rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
  // Into the database file before the journal lets go: the WAL must never hold the only copy.
  rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) return std::string("cannot checkpoint: ") + sqlite3_errstr(rc);
  return {};
}

std::string Prefs::FoldAll() {
  // The fold thread then stays idle: only this thread hands it segments.
  WaitForFolds();
  const std::uint64_t from = emptyUpTo_.load(std::memory_order_relaxed);
  std::vector<std::string_view> runs;
  for (std::uint64_t n = from; n <= activeSeq_; ++n)
    if (journal_.HasRecords(SegmentOf(n))) runs.push_back(journal_.Records(SegmentOf(n)));
  if (runs.empty() && unsaved_.empty() && !unsavedClearAll_) return {};
  std::string failed = FoldRecords(runs, FoldOf::Everything);
  if (!failed.empty()) return failed;
  for (std::uint64_t n = from; n <= activeSeq_; ++n) {
    journal_.Zero(SegmentOf(n), journal_.Records(SegmentOf(n)).size());
    journal_.MarkEmpty(SegmentOf(n));
  }
  {
    std::lock_guard lock(foldMutex_);
    frozenUpTo_.store(activeSeq_ + 1, std::memory_order_seq_cst);
    attemptedUpTo_ = activeSeq_ + 1;
    emptyUpTo_.store(activeSeq_ + 1, std::memory_order_release);
  }
  EnterNext();  // every segment is empty
  unsaved_.clear();
  unsavedClearAll_ = false;
  return {};
}

void Prefs::StopJournal(const std::string& why) {
  KeepWalSmall();
  // Its records are in the database: left behind they would be replayed over later changes.
  journal_.Discard();
  Log::Error(why + "; every change is saved to " + file_.string() + " directly from now on");
}

void Prefs::WaitForFolds() {
  if (!folder_.joinable()) return;
  std::unique_lock lock(foldMutex_);
  foldChanged_.wait(lock, [&] { return !folding_ && attemptedUpTo_ == frozenUpTo_.load(std::memory_order_relaxed); });
}

Prefs::FoldCounts Prefs::Folds() const {
  return {handedOver_, foldWakes_, folded_.load(std::memory_order_acquire),
          foldAsleep_.load(std::memory_order_acquire)};
}

bool Prefs::FoldDue() const { return stopFolding_ || frozenUpTo_.load(std::memory_order_seq_cst) > attemptedUpTo_; }

void Prefs::FoldLoop() {
#ifndef __EMSCRIPTEN__
  // Below the frame: on a core both want, the system lets the frame's sets run first and the
  // fold take the time they leave (best effort; the journal's ring holds the sets meanwhile).
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
#ifdef __linux__
  pthread_setname_np(pthread_self(), "prefs-fold");
#endif
  // Off the core the sets last ran on, where there is another: there, the fold would take
  // that core from the sets for a whole scheduler tick when the other cores are busy.
  foldCores_.Adopt();
  auto keepOffTheSetsCore = [this] { foldCores_.KeepOff(setterCore_.load(std::memory_order_relaxed)); };
  // Awake for a while from the start, as a store is opened to be used.
  using Clock = std::chrono::steady_clock;
  constexpr auto LookEvery = std::chrono::milliseconds(1);
  Clock::time_point lastFold = Clock::now();
  keepOffTheSetsCore();
  std::unique_lock lock(foldMutex_);
  foldStarted_ = true;
  foldChanged_.notify_all();
  for (;;) {
    if (!FoldDue()) {
      if (Clock::now() - lastFold < foldThreadAwake_) {
        // Looking, not waiting to be woken: a set hands a segment over with a store alone. A
        // frozen segment waits at most this long, a small share of its fold.
        foldChanged_.wait_for(lock, LookEvery);
        continue;
      }
      foldAsleep_.store(true, std::memory_order_seq_cst);
      foldChanged_.wait(lock, [&] { return FoldDue(); });
      foldAsleep_.store(false, std::memory_order_relaxed);
    }
    const std::uint64_t to = frozenUpTo_.load(std::memory_order_acquire);
    if (to == attemptedUpTo_) return;  // closing, nothing left
    // Every frozen segment not yet folded, those of a failed fold included, in one go: a fold
    // costs about the same for one segment as for many.
    const std::uint64_t from = emptyUpTo_.load(std::memory_order_relaxed);
    folding_ = true;
    lock.unlock();
    keepOffTheSetsCore();
    // The segments are frozen: the setting thread neither writes them nor the connection until
    // told.
    std::vector<std::string_view> runs;
    for (std::uint64_t n = from; n < to; ++n) runs.push_back(journal_.Records(SegmentOf(n)));
    std::string failed = FoldRecords(runs, FoldOf::Frozen);
    if (failed.empty()) {
      for (std::uint64_t n = from; n < to; ++n) {
        journal_.Zero(SegmentOf(n), runs[n - from].size());
        // The sets come back to this segment later; its faults are taken now, while they write
        // another (never in a segment being written: a fault can wait on the file system's
        // journal while holding the page a set is about to store into).
        journal_.Prefault(SegmentOf(n));
      }
    } else {
      Log::Error("prefs: cannot fold the journal " + journal_.File().string() + " into " + file_.string() + " (" +
                 failed + "); it keeps every change and is folded later");
    }
    lock.lock();
    attemptedUpTo_ = to;
    if (failed.empty()) {
      emptyUpTo_.store(to, std::memory_order_release);
      folded_.fetch_add(to - from, std::memory_order_release);
    }
    folding_ = false;
    lastFold = Clock::now();
    foldChanged_.notify_all();
  }
}

}  // namespace platform
