#include "platform/prefs.h"

#include <sqlite3.h>

#include <algorithm>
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

}  // namespace

struct Prefs::OpenResult {
  int rc = SQLITE_OK;
  std::string reason;
  bool Ok() const { return rc == SQLITE_OK; }
};

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

  OpenResult first = Open(file_.string());
  if (first.Ok()) return;
  Close();
  if (FileIsBlameless(first.rc)) {
    Log::Error("prefs: cannot open " + file_.string() + " (" + first.reason +
               "); this run keeps its settings in memory only");
    OpenInMemory();
    return;
  }

  std::filesystem::path aside = AsideName(file_);
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    Log::Error("prefs: " + file_.string() + " is damaged (" + first.reason +
               ") and cannot be moved aside (" + ec.message() +
               "); this run keeps its settings in memory only");
    OpenInMemory();
    return;
  }
  // The journal belongs to the damaged file; left in place it would be replayed into the
  // fresh one. Kept under the name SQLite looks for beside the moved file.
  for (std::string_view journal : {"-wal", "-shm"}) {
    std::filesystem::rename(WithSuffix(file_, journal), WithSuffix(aside, journal), ec);
  }

  OpenResult fresh = Open(file_.string());
  if (fresh.Ok()) {
    Log::Error("prefs: " + file_.string() + " is damaged (" + first.reason + "); moved aside to " +
               aside.string() + ", starting with fresh settings");
    return;
  }
  Close();
  Log::Error("prefs: " + file_.string() + " is damaged (" + first.reason + "), moved aside to " +
             aside.string() + ", and a fresh one cannot be made (" + fresh.reason +
             "); this run keeps its settings in memory only");
  OpenInMemory();
}

Prefs::~Prefs() { Close(); }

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

void Prefs::Store(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
  it->second = std::move(value);
  if (!upsert_) return;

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
  Write(upsert_, key, "save");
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
  if (!delete_) return;
  BindText(delete_, 1, key);
  Write(delete_, key, "delete");
}

void Prefs::DeleteAll() {
  values_.clear();
  if (deleteAll_) Write(deleteAll_, {}, "delete all keys");
}

std::vector<std::string> Prefs::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

void Prefs::Write(sqlite3_stmt* statement, std::string_view key, std::string_view what) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (rc == SQLITE_DONE) return;
  std::string message = "prefs: cannot " + std::string(what);
  if (!key.empty()) message += " \"" + std::string(key) + "\"";
  Log::Error(message + " in " + file_.string() + " (" + sqlite3_errstr(rc) +
             "); the change holds until the game closes");
}

}  // namespace platform
