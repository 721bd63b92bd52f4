#pragma once
// The preferences store: int, float and string values by key, kept across launches in one
// SQLite database. Reads come from memory; every change is on disk before it returns.
//
// A change is one self-checking record stored into a shared memory mapping of a journal
// beside the database ("<file>.journal"), kept at a fixed JournalCapacity and zero past its
// records. A store into a MAP_SHARED file mapping is in the OS page cache at once, so a change
// survives the game being killed at any moment; like the database's own WAL at
// synchronous=NORMAL, a power loss or OS crash may drop the last changes (nothing is msynced).
// Opening replays the journal's sound records over the database (a zero size is the clean
// end; a record that does not check is a torn tail, dropped with one warning), commits them
// in one transaction and only then zeroes the journal, so a kill during the open just replays
// again. When the journal passes FoldAtBytes while running, the set that crossed it folds it
// into the database the same way: one transaction writing each key changed since the last
// fold. That is about one set in 9000 for small ints, costing about 0.1 ms for one key,
// 0.5-0.9 ms for 300 and 4-8 ms for 3000; a set that does not fold takes about 0.1 us
// (bench/prefs.cpp, SetInt and SetIntFolds). A change whose record does not fit in the room
// left (a very long string) folds the journal at once, which saves it with everything before
// it. Closing folds too. A journal of another size (an older layout, or damaged) is replayed
// and resized. A journal that cannot be opened, sized or mapped logs one error and the store
// saves each change to the database directly.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Prefs {
 public:
  enum class Type { None, Int, Float, String };

  // Opens (or creates) the database at `file`, creating its folders. A damaged database is
  // moved aside to "<file>.corrupt-<time>" with one error logged, and a fresh one is used;
  // when no database can be had at all the store runs in memory only. Never throws.
  // The store holds the file exclusively until destroyed: one Prefs per file at a time (a
  // second one on the same file logs an error and keeps its values in memory only).
  explicit Prefs(std::filesystem::path file);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A key stored under another type reads as `defaultValue`, as an absent one does.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  // A set replaces the key whatever its former type. A failed disk write logs one error and
  // keeps the new value for the rest of the run.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  Type TypeOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  std::vector<std::string> Keys() const;  // sorted

 private:
  using Value = std::variant<int, float, std::string>;

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;
  static constexpr std::size_t FoldAtBytes = 256 * 1024;
  // Twice FoldAtBytes: a record shorter than FoldAtBytes always fits before a fold is due.
  static constexpr std::size_t JournalCapacity = 512 * 1024;

  template <typename T>
  const T* Find(std::string_view key) const;
  Value& Slot(std::string_view key);  // the key's value, made when absent
  void Store(std::string_view key, Value value);

  struct OpenResult;
  bool OpenOnDisk();                         // false when the run keeps its settings in memory
  OpenResult Open(const std::string& path);  // loads every row into values_
  int Prepare();
  int Load();
  void OpenInMemory();  // last resort: the run goes on, nothing is saved
  void Close();
  static int Step(sqlite3_stmt* statement);
  void Write(sqlite3_stmt* statement, std::string_view key, std::string_view what);
  sqlite3_stmt* RowStatement(std::string_view key);  // bound to write the key's row as in memory

  // The journal. While it is open, the settings on disk are the database with the journal's
  // records replayed over it, and dirty_/clearAll_ name everything those records change, so
  // writing them to the database in one transaction makes the journal redundant.
  void OpenJournal();
  std::size_t Replay(std::string_view bytes, std::size_t& records);  // -> bytes of sound records
  void MarkDirty(std::string_view key);
  bool MapJournal(std::string_view bytes);  // the file read at open; false once the journal is stopped
  void Journal(std::string_view key, std::string_view what);   // appends record_
  bool Append();  // false when record_ does not fit in the room left
  std::string Fold();  // "" once the database holds every change and the journal is empty
  void ClearJournal(std::size_t from, std::size_t to);  // zeroes that part of the mapping
  void FoldJournal();  // Fold, logging a failure
  void StopJournal(const std::string& why);
  void CloseJournal();

  std::filesystem::path file_;
  Map values_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;

  std::filesystem::path journalFile_;
  int journal_ = -1;  // the open journal, or -1 when changes go to the database directly
  char* mapped_ = nullptr;  // JournalCapacity bytes of journal_; zero from journalBytes_ on
  std::size_t journalBytes_ = 0;
  std::size_t nextFoldAt_ = FoldAtBytes;
  std::string record_;  // reused so a set allocates nothing for its record
  KeySet dirty_;
  bool clearAll_ = false;  // the journal holds a DeleteAll not yet folded
};

}  // namespace platform
