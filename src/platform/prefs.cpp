#include "platform/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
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

constexpr std::string_view JournalSuffix = ".journal";

constexpr std::string_view IntName = "int";
constexpr std::string_view FloatName = "float";
constexpr std::string_view StringName = "string";

// Errors that say nothing about the file itself: another process holds it, or the folder
// refuses us. Moving the file aside for these would throw away a sound database.
bool FileIsBlameless(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
      return true;
    default:
      return false;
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

std::string TimeSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &local);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path out = file;
  out += std::string(suffix);
  return out;
}

// "<file>.corrupt-<time>", with a counter when the same second was used before.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  std::string base = ".corrupt-" + TimeSuffix();
  std::filesystem::path aside = WithSuffix(file, base);
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n)
    aside = WithSuffix(file, base + "-" + std::to_string(n));
  return aside;
}

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

// A journal record, little-endian:
//   u32 bodySize | body = (u8 change, u32 keySize, key, value) | u32 CRC-32 of bodySize and body
// The value is 4 bytes for an int (two's complement) or a float (its bits, so NaN and -0 come
// back as set), the string's bytes for a string, nothing for a deletion. A record whose size
// runs past the end of the file, whose checksum fails or whose fields disagree ends the replay;
// so does a zero size, which is where the records end and the journal's zero filling starts.
enum class Change : std::uint8_t { Int = 1, Float = 2, String = 3, Delete = 4, DeleteAll = 5 };
using StoredValue = std::variant<int, float, std::string>;
constexpr std::size_t FrameBytes = 8;        // bodySize and checksum
constexpr std::size_t BodyHeadBytes = 5;     // change and keySize

constexpr std::array<std::uint32_t, 256> CrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < table.size(); ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}();

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = CrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
  return ~c;
}

void PutU32(std::string& out, std::uint32_t v) {
  const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                         static_cast<char>(v >> 24)};
  out.append(bytes, sizeof bytes);
}

std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

void EncodeRecord(std::string& out, Change change, std::string_view key, std::string_view value) {
  out.clear();
  PutU32(out, static_cast<std::uint32_t>(BodyHeadBytes + key.size() + value.size()));
  out.push_back(static_cast<char>(change));
  PutU32(out, static_cast<std::uint32_t>(key.size()));
  out.append(key);
  out.append(value);
  PutU32(out, Crc32(out));
}

void EncodeSet(std::string& out, std::string_view key, const StoredValue& value) {
  std::string four;
  if (const int* i = std::get_if<int>(&value)) {
    PutU32(four, static_cast<std::uint32_t>(*i));
    EncodeRecord(out, Change::Int, key, four);
  } else if (const float* f = std::get_if<float>(&value)) {
    PutU32(four, std::bit_cast<std::uint32_t>(*f));
    EncodeRecord(out, Change::Float, key, four);
  } else {
    EncodeRecord(out, Change::String, key, std::get<std::string>(value));
  }
}

struct Decoded {
  std::size_t size = 0;  // 0: torn or damaged
  Change change{};
  std::string_view key;
  std::string_view value;
};

// The record at the front of `bytes`.
Decoded DecodeRecord(std::string_view bytes) {
  if (bytes.size() < FrameBytes) return {};
  const std::size_t body = GetU32(bytes, 0);
  if (body < BodyHeadBytes || body > bytes.size() - FrameBytes) return {};
  if (GetU32(bytes, 4 + body) != Crc32(bytes.substr(0, 4 + body))) return {};
  const auto change = static_cast<Change>(bytes[4]);
  const std::size_t keySize = GetU32(bytes, 5);
  if (keySize > body - BodyHeadBytes) return {};
  Decoded out{FrameBytes + body, change, bytes.substr(4 + BodyHeadBytes, keySize),
              bytes.substr(4 + BodyHeadBytes + keySize, body - BodyHeadBytes - keySize)};
  switch (change) {
    case Change::Int:
    case Change::Float: return out.value.size() == 4 ? out : Decoded{};
    case Change::String: return out;
    case Change::Delete: return out.value.empty() ? out : Decoded{};
    case Change::DeleteAll: return out.key.empty() && out.value.empty() ? out : Decoded{};
  }
  return {};
}

// The whole file behind `fd`; false with `reason` when it cannot be read.
bool ReadAll(int fd, std::string& out, std::string& reason) {
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    reason = ErrnoText();
    return false;
  }
  out.resize(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  while (got < out.size()) {
    ssize_t n = pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = ErrnoText();
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return true;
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

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  if (OpenOnDisk()) OpenJournal();
}

bool Prefs::OpenOnDisk() {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

  OpenResult first = Open(file_.string());
  if (first.Ok()) return true;
  Close();
  if (FileIsBlameless(first.rc)) {
    Log::Error("prefs: cannot open " + file_.string() + " (" + first.reason +
               "); this run keeps its settings in memory only");
    OpenInMemory();
    return false;
  }

  std::filesystem::path aside = AsideName(file_);
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    Log::Error("prefs: " + file_.string() + " is damaged (" + first.reason +
               ") and cannot be moved aside (" + ec.message() +
               "); this run keeps its settings in memory only");
    OpenInMemory();
    return false;
  }
  // The journals belong to the damaged file; left in place they would be replayed into the
  // fresh one. Kept under the names SQLite and this store look for beside the moved file.
  for (std::string_view journal : {std::string_view("-wal"), std::string_view("-shm"), JournalSuffix}) {
    std::filesystem::rename(WithSuffix(file_, journal), WithSuffix(aside, journal), ec);
  }

  OpenResult fresh = Open(file_.string());
  if (fresh.Ok()) {
    Log::Error("prefs: " + file_.string() + " is damaged (" + first.reason + "); moved aside to " +
               aside.string() + ", starting with fresh settings");
    return true;
  }
  Close();
  Log::Error("prefs: " + file_.string() + " is damaged (" + first.reason + "), moved aside to " +
             aside.string() + ", and a fresh one cannot be made (" + fresh.reason +
             "); this run keeps its settings in memory only");
  OpenInMemory();
  return false;
}

Prefs::~Prefs() {
  if (journal_ >= 0 && (journalBytes_ > 0 || !dirty_.empty() || clearAll_)) FoldJournal();
  CloseJournal();
  Close();
}

Prefs::OpenResult Prefs::Open(const std::string& path) {
  values_.clear();
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto failed = [&](int code) {
    return OpenResult{code == SQLITE_OK ? SQLITE_ERROR : code,
                      db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)};
  };
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(db_, 1);

  // WAL with synchronous=NORMAL: a commit is in the log file (the OS page cache) when a set
  // returns, so it survives the game being killed at any moment; only a power loss or an OS
  // crash can drop the last sets, and even then the database stays consistent. This saves
  // an fsync per set, which would cost milliseconds on a phone.
  // Exclusive locking, set before WAL so the log index lives in our memory: the store owns
  // the file while open (a second store on it gets SQLITE_BUSY and runs in memory), and a
  // set needs no file-lock calls, which halves its cost.
  const char* setup[] = {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=WAL",
                         "PRAGMA synchronous=NORMAL", CreateTable};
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

  rc = Prepare();
  if (rc != SQLITE_OK) return failed(rc);
  rc = Load();
  if (rc != SQLITE_OK) return failed(rc);
  return {};
}

int Prefs::Prepare() {
  for (auto [sql, statement] : {std::pair{Upsert, &upsert_}, std::pair{DeleteOne, &delete_},
                                std::pair{DeleteEvery, &deleteAll_}}) {
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

int Prefs::Load() {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, SelectAll, -1, &select, nullptr);
  if (rc != SQLITE_OK) return rc;
  int skipped = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key(ColumnText(select, 0));
    std::string_view type = ColumnText(select, 1);
    int column = sqlite3_column_type(select, 2);
    if (type == IntName && column == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(select, 2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        values_.emplace(std::move(key), static_cast<int>(v));
        continue;
      }
    } else if (type == FloatName && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) {
      values_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(select, 2)));
      continue;
    } else if (type == FloatName && column == SQLITE_NULL) {
      values_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    } else if (type == StringName && column == SQLITE_TEXT) {
      values_.emplace(std::move(key), std::string(ColumnText(select, 2)));
      continue;
    }
    ++skipped;
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return rc;
  if (skipped > 0)
    Log::Warning("prefs: " + std::to_string(skipped) + " unreadable value(s) in " + file_.string() +
                 " ignored; their keys read as absent");
  return SQLITE_OK;
}

void Prefs::OpenInMemory() {
  if (!Open(":memory:").Ok()) Close();  // then nothing is written at all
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
  Value& stored = Slot(key);
  stored = std::move(value);
  if (journal_ >= 0) {
    EncodeSet(record_, key, stored);
    MarkDirty(key);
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
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  // Written even for a key absent in memory: an earlier failed delete may have left it on disk.
  if (journal_ >= 0) {
    EncodeRecord(record_, Change::Delete, key, {});
    MarkDirty(key);
    Journal(key, "delete");
  } else if (delete_) {
    Write(RowStatement(key), key, "delete");
  }
}

void Prefs::DeleteAll() {
  values_.clear();
  if (journal_ >= 0) {
    EncodeRecord(record_, Change::DeleteAll, {}, {});
    dirty_.clear();
    clearAll_ = true;
    Journal({}, "delete all keys");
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

void Prefs::MarkDirty(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void Prefs::OpenJournal() {
  journalFile_ = WithSuffix(file_, JournalSuffix);
  std::string bytes;
  std::string reason;
  journal_ = ::open(journalFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (journal_ < 0) {
    reason = ErrnoText();
  } else if (!ReadAll(journal_, bytes, reason)) {
    CloseJournal();
  }
  if (journal_ < 0) {
    Log::Error("prefs: cannot open the journal " + journalFile_.string() + " (" + reason +
               "); every change is saved to " + file_.string() + " directly");
    return;
  }

  std::size_t records = 0;
  journalBytes_ = Replay(bytes, records);
  // A size that does not check is a torn tail. A zero size is the clean end, whatever lies
  // behind it (a kill while a record was being stored or the journal zeroed): the set had not
  // returned, or the records are in the database already. MapJournal clears both.
  const std::string_view rest = std::string_view(bytes).substr(journalBytes_);
  if (rest.substr(0, 4).find_first_not_of('\0') != std::string_view::npos) {
    Log::Warning("prefs: the journal " + journalFile_.string() + " ends in " +
                 std::to_string(rest.find_last_not_of('\0') + 1) + " unreadable byte(s) after " +
                 std::to_string(records) + " sound change(s); the unreadable ones are dropped");
  }
  if (MapJournal(bytes) && journalBytes_ > 0) FoldJournal();
}

bool Prefs::MapJournal(std::string_view bytes) {
  std::size_t fileBytes = bytes.size();
  if (journalBytes_ > JournalCapacity) {
    // An older journal with more records than the mapping holds: into the database first.
    std::string failed = Fold();
    if (!failed.empty()) {
      StopJournal("prefs: cannot fold the journal " + journalFile_.string() + " (" + failed + ")");
      return false;
    }
    fileBytes = 0;
  }
  std::string failed;
  if (fileBytes > JournalCapacity && ftruncate(journal_, static_cast<off_t>(JournalCapacity)) != 0) {
    failed = "cannot resize it: " + ErrnoText();
  } else if (fileBytes < JournalCapacity) {
    // Allocated, not just sized: a store into a hole of the mapping on a full disk would
    // raise SIGBUS.
    if (int rc = posix_fallocate(journal_, 0, static_cast<off_t>(JournalCapacity)); rc != 0)
      failed = "cannot size it: " + std::error_code(rc, std::generic_category()).message();
  }
  if (failed.empty()) {
    void* at = mmap(nullptr, JournalCapacity, PROT_READ | PROT_WRITE, MAP_SHARED, journal_, 0);
    if (at == MAP_FAILED) {
      failed = "cannot map it: " + ErrnoText();
    } else {
      mapped_ = static_cast<char*>(at);
    }
  }
  if (!failed.empty()) {
    StopJournal("prefs: cannot use the journal " + journalFile_.string() + " (" + failed + ")");
    return false;
  }
  // Whatever follows the records must be zeros: new records stored over leftover bytes could
  // read as continuing into them, and leftover sound records would be replayed.
  const std::size_t end = std::min(fileBytes, JournalCapacity);
  if (end > journalBytes_ &&
      bytes.substr(journalBytes_, end - journalBytes_).find_first_not_of('\0') != std::string_view::npos)
    ClearJournal(journalBytes_, end);
  return true;
}

std::size_t Prefs::Replay(std::string_view bytes, std::size_t& records) {
  std::size_t at = 0;
  for (Decoded r; (r = DecodeRecord(bytes.substr(at))).size != 0; at += r.size, ++records) {
    switch (r.change) {
      case Change::Int: Slot(r.key) = static_cast<int>(GetU32(r.value, 0)); break;
      case Change::Float: Slot(r.key) = std::bit_cast<float>(GetU32(r.value, 0)); break;
      case Change::String: Slot(r.key) = std::string(r.value); break;
      case Change::Delete:
        if (auto it = values_.find(r.key); it != values_.end()) values_.erase(it);
        break;
      case Change::DeleteAll:
        values_.clear();
        dirty_.clear();
        clearAll_ = true;
        continue;
    }
    MarkDirty(r.key);
  }
  return at;
}

void Prefs::Journal(std::string_view key, std::string_view what) {
  if (Append()) {
    if (journalBytes_ >= nextFoldAt_) FoldJournal();
    return;
  }
  // No room for the record (a very long string, or folds have been failing). The key is dirty
  // already, so a fold saves the change with every one before it and empties the journal.
  std::string failed = Fold();
  if (!failed.empty())
    Log::Error(Describe(what, key) + " in " + file_.string() + " (" + failed +
               "); the change holds in memory until it can be saved");
}

bool Prefs::Append() {
  if (record_.size() > JournalCapacity - journalBytes_) return false;
  // Stores into the mapping are in the page cache as they are made, and a kill loses none of
  // them, so no ordering is needed: a kill part-way through this copy leaves the record's size
  // still zero (the clean end) or a record that fails its checksum (it covers the size, and
  // the bytes past the record are zero), and the replay stops before it either way; that set
  // had not returned. Nothing is msynced: that would be an fsync per set.
  std::memcpy(mapped_ + journalBytes_, record_.data(), record_.size());
  journalBytes_ += record_.size();
  return true;
}

std::string Prefs::Fold() {
  auto failed = [&](int rc) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return std::string(sqlite3_errstr(rc));
  };
  int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  if (clearAll_ && (rc = Step(deleteAll_)) != SQLITE_DONE) return failed(rc);
  for (const std::string& key : dirty_)
    if ((rc = Step(RowStatement(key))) != SQLITE_DONE) return failed(rc);
  if ((rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
  // Only now: a kill before this line replays the same records again, which changes nothing.
  if (mapped_) {
    ClearJournal(0, journalBytes_);
  } else if (journal_ >= 0 && ftruncate(journal_, 0) != 0) {
    return "cannot empty the journal: " + ErrnoText();
  }
  journalBytes_ = 0;
  nextFoldAt_ = FoldAtBytes;
  dirty_.clear();
  clearAll_ = false;
  return {};
}

void Prefs::ClearJournal(std::size_t from, std::size_t to) {
  if (to <= from) return;
  // The size of the first record goes first: a kill during the rest leaves a journal that
  // ends at `from`, never one that ends part-way through, which after a fold would replay
  // only the older of the folded changes over the database.
  const std::size_t head = std::min(to - from, sizeof(std::uint32_t));
  std::memset(mapped_ + from, 0, head);
  std::atomic_signal_fence(std::memory_order_seq_cst);  // not merged with the memset below
  std::memset(mapped_ + from + head, 0, to - from - head);
}

void Prefs::FoldJournal() {
  std::string failed = Fold();
  if (failed.empty()) return;
  // The journal keeps every change; a retry on every set would make each one pay for a fold
  // that fails, so the next try waits for another FoldAtBytes.
  nextFoldAt_ = journalBytes_ + FoldAtBytes;
  Log::Error("prefs: cannot fold the journal " + journalFile_.string() + " into " + file_.string() + " (" +
             failed + "); it keeps every change and is folded later");
}

void Prefs::StopJournal(const std::string& why) {
  std::string failed = journalBytes_ > 0 || !dirty_.empty() || clearAll_ ? Fold() : std::string();
  CloseJournal();
  Log::Error(why + "; every change is saved to " + file_.string() + " directly from now on" +
             (failed.empty() ? "" : " (the journal's changes could not be saved: " + failed + ")"));
}

void Prefs::CloseJournal() {
  if (mapped_) munmap(mapped_, JournalCapacity);
  mapped_ = nullptr;
  if (journal_ >= 0) ::close(journal_);
  journal_ = -1;
}

}  // namespace platform
