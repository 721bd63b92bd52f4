#pragma once
// The preferences store: int, float and string values by key, kept across launches in one
// SQLite database. Reads come from memory; every change is on disk before it returns.
//
// A change is one record in the memory-mapped journal beside the database (prefs_journal.h),
// which survives the game being killed at any moment. Opening replays the journal's sound
// records over the database, commits them in one transaction and only then empties the
// journal, so a kill during the open just replays again. While running, the sets write one
// journal segment at a time; a segment that passes FoldAtBytes while no fold is running, or
// that fills, is frozen and the sets move on to the next empty one, while the store's own
// thread folds every frozen segment into the database (one transaction writing each key they
// changed, then a checkpoint, so the database file and never the WAL alone holds what the
// journal held) and empties them. A set costs a record's copy, and waits for a fold only when
// changes outrun the folds by the whole ring. Handing a segment over is a store the fold thread
// looks for every millisecond while it is awake, so a flood of sets makes no system call; it
// stays awake for a while after its last fold, then sleeps until the set that hands it the
// next segment wakes it (one system call on that set). It folds off the core the sets last ran
// on, where the system allows it another. A change whose record does not fit in a segment
// (a very long string) is folded at once with everything before it. Closing folds too. A
// journal that cannot be opened, sized or mapped logs one error and the store saves each
// change to the database directly, as it always does where mapped files do not persist (the
// web build); a store saving directly keeps the database's WAL small, as the web page copies
// it whole into the browser's storage whenever it changed.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/prefs_journal.h"
#include "platform/text_hash.h"
#include "platform/thread_cores.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Prefs {
 public:
  enum class Type { None, Int, Float, String };

  // Opens (or creates) the database at `file`, creating its folders. A database that fails its
  // check is moved aside to "<file>.corrupt-<time>" with one error logged, and a fresh one
  // keeps every row that still reads. A folder that cannot be held (another store holds the
  // file, or the folder or file cannot be written) leaves every file as it is, sets
  // FolderError and keeps the run's settings in memory only. Never throws.
  // The store holds the file exclusively until destroyed: one Prefs per file at a time.
  // `foldThreadAwake`: how long the fold thread keeps looking for segments after its last
  // fold before it sleeps until woken.
  static constexpr std::chrono::milliseconds FoldThreadAwake{50};
  explicit Prefs(std::filesystem::path file, std::chrono::milliseconds foldThreadAwake = FoldThreadAwake);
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

  // Empty while the store holds its files; else one line naming the data folder and the
  // cause, for the game to say before it stops: nothing this run changes is saved.
  const std::string& FolderError() const { return folderError_; }
  // Folds the journal into the database now; returns once the changes are there.
  void Flush();
  // Every set and delete since the store opened; the web page copies the data folder into
  // the browser's storage when this moves.
  std::uint64_t Changes() const { return changes_; }

  // How the sets have handed segments to the fold thread, for tests and benchmarks.
  struct FoldCounts {
    std::uint64_t handedOver = 0;  // segments the sets froze for the fold thread
    std::uint64_t wakes = 0;       // of those, handed to it asleep: that set made a system call
    std::uint64_t folded = 0;      // segments it has folded and emptied
    bool asleep = false;           // it sleeps until a set hands it a segment
  };
  FoldCounts Folds() const;

 private:
  using Value = std::variant<int, float, std::string>;

  using Map = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

  using KeySet = std::unordered_set<std::string, TextHash, std::equal_to<>>;
  static constexpr std::size_t FoldAtBytes = PrefsJournal::SegmentBytes / 2;
  static constexpr std::size_t KeysReserved = 4096;

  template <typename T>
  const T* Find(std::string_view key) const;
  Value& Slot(std::string_view key);  // the key's value, made when absent
  void Store(std::string_view key, Value value);

  struct OpenResult;
  bool OpenOnDisk();                         // false when the run keeps its settings in memory
  OpenResult Open(const std::string& path);  // loads every row into values_
  int Prepare();
  void KeepWalSmall();  // for a store that commits every change into the database itself
  int Load();
  std::size_t Salvage();               // the rows of the open, damaged database that still read, into values_
  std::string SaveAll();               // every value into the open database, in one transaction
  void HoldInMemory(std::string why);  // the folder cannot be held: nothing is saved
  void Close();
  static int Step(sqlite3_stmt* statement);
  void Write(sqlite3_stmt* statement, std::string_view key, std::string_view what);
  sqlite3_stmt* RowStatement(std::string_view key);            // bound to write the key's row as in memory
  sqlite3_stmt* RecordStatement(const JournalRecord& record);  // bound to write the record's change

  // The journal. While it is mapped, the settings on disk are the database with the records of
  // its segments replayed over it, oldest first.
  void OpenJournal(PrefsJournal::OpenResult opened, const std::string& reason);
  void Apply(const JournalRecord& record);                                           // one replayed change into values_
  void Journal(std::string_view key, std::string_view what, bool clearAll = false);  // appends record_
  void Journaled(std::string_view key, bool clearAll);                               // record_ is in the journal
  void NoRoom(std::string_view key, std::string_view what, bool clearAll);           // record_ does not fit
  enum class FoldOf {
    Replayed,   // runs read back at open: every record's checksum is checked
    Frozen,     // segments this run stored and froze
    Everything  // those and the values in memory that could not be saved
  };
  // Writes the last change of each key in `runs` (oldest first), then those values when
  // asked, in one transaction, then checkpoints. "" on success. Runs on the fold thread for
  // frozen segments.
  std::string FoldRecords(const std::vector<std::string_view>& runs, FoldOf what);
  std::string FoldAll();  // every record and unsaved value, on this thread; empties the journal
  void StopJournal(const std::string& why);

  // The segments in the order the sets used them: the n-th is segment n % Segments. Below
  // emptyUpTo_ they are folded and empty, below frozenUpTo_ handed to the fold thread, and
  // activeSeq_ is the one the sets write.
  static int SegmentOf(std::uint64_t n) { return static_cast<int>(n % PrefsJournal::Segments); }
  bool MoveOn();     // freezes the active segment for folding; true when the sets moved on
  bool EnterNext();  // true when the next segment was empty and the sets write it now
  // The fold thread. It owns the connection while folding_ is set or frozen segments wait.
  void WaitForFolds();  // until the fold thread has tried every frozen segment
  void FoldLoop();
  bool FoldDue() const;  // a frozen segment waits or the store closes (under foldMutex_)

  std::filesystem::path file_;
  Map values_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::string folderError_;
  std::uint64_t changes_ = 0;

  PrefsJournal journal_;  // in use while mapped
  std::string record_;    // reused so a set allocates nothing for its record
  // Changes whose record could not be saved: they hold in memory and go with the next fold
  // made on this thread.
  KeySet unsaved_;
  bool unsavedClearAll_ = false;

  std::uint64_t activeSeq_ = 0;
  std::atomic<std::uint64_t> emptyUpTo_{0};  // stored by whichever thread folded them
  std::thread folder_;
  std::chrono::milliseconds foldThreadAwake_;
  std::mutex foldMutex_;
  std::condition_variable foldChanged_;
  // Stored by the setting thread alone, without the lock: the fold thread, awake, finds it;
  // asleep (foldAsleep_), it is woken under the lock.
  std::atomic<std::uint64_t> frozenUpTo_{0};
  std::atomic<bool> foldAsleep_{false};           // stored by the fold thread under foldMutex_
  std::uint64_t attemptedUpTo_ = 0;               // the fold thread tried every segment below it (foldMutex_)
  bool folding_ = false;                          // guarded by foldMutex_
  bool stopFolding_ = false;                      // guarded by foldMutex_
  bool foldStarted_ = false;                      // guarded by foldMutex_
  std::uint64_t handedOver_ = 0, foldWakes_ = 0;  // the setting thread's
  std::atomic<std::uint64_t> folded_{0};          // the fold thread's
  std::atomic<int> setterCore_{-1};               // the core the last hand-over ran on
  ThreadCores foldCores_;                         // the fold thread's
};

}  // namespace platform
