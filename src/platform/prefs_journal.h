#pragma once
// The preferences store's journal, "<store>.journal": every change is one self-checking record
// stored into a shared memory mapping of the file. A store into a MAP_SHARED file mapping is in
// the OS page cache at once, so a change survives the game being killed at any moment once the
// set returns; like the database's own WAL at synchronous=NORMAL, a power loss or OS crash may
// drop the last changes (nothing is msynced: that would be an fsync per set).
//
// The file is two halves of HalfBytes. Each starts with a header (a magic word, a checksum and
// the half's generation) and holds records up to a zero size. Changes go into the active half;
// the store freezes a full enough half, starts the other one at the next generation and folds
// the frozen one into the database away from the frame, then zeroes it, header first. Replay
// reads the halves oldest generation first, so a kill at any moment replays changes that are
// already in the database, which changes nothing, or changes that are not, which saves them.
//
// A record, little-endian:
//   u32 bodySize | body = (u8 change, u32 keySize, key, value) | u32 CRC-32 of bodySize and body
// The value is 4 bytes for an int (two's complement) or a float (its bits, so NaN and -0 come
// back as set), the string's bytes for a string, nothing for a deletion.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class JournalChange : std::uint8_t { Int = 1, Float = 2, String = 3, Delete = 4, DeleteAll = 5 };

struct JournalRecord {
  JournalChange change{};
  std::string_view key;
  std::string_view value;
  int Int() const;      // for JournalChange::Int
  float Float() const;  // for JournalChange::Float
};

void EncodeJournalRecord(std::string& out, JournalChange change, std::string_view key, std::string_view value);
void EncodeJournalInt(std::string& out, std::string_view key, int value);
void EncodeJournalFloat(std::string& out, std::string_view key, float value);

// "<file>.corrupt-<time>", with a counter when the same second was used before.
std::filesystem::path CorruptCopyName(const std::filesystem::path& file);

using JournalVisitor = std::function<void(const JournalRecord&)>;

struct JournalScan {
  std::size_t end = 0;         // just past the last sound record
  std::size_t records = 0;     // sound records visited
  std::size_t unreadable = 0;  // damaged bytes skipped (not counting the zero filling)
};

// Visits the records at the front of `bytes` up to a zero size (the clean end) or the end of
// the bytes. A record that does not check is skipped: the scan resumes at the next offset where
// a whole record checks, so one damaged record costs only itself.
JournalScan ScanJournalRecords(std::string_view bytes, const JournalVisitor& visit);

// The journal file of one store: its lock, its mapping and the two halves.
class PrefsJournal {
 public:
  static constexpr std::size_t HalfBytes = 256 * 1024;
  static constexpr std::size_t Capacity = 2 * HalfBytes;
  static constexpr std::size_t HeaderBytes = 16;

  PrefsJournal() = default;
  ~PrefsJournal();
  PrefsJournal(const PrefsJournal&) = delete;
  PrefsJournal& operator=(const PrefsJournal&) = delete;

#ifdef __EMSCRIPTEN__
  static constexpr bool MappingPersists = false;  // the web's mapped file is a copy in memory
#else
  static constexpr bool MappingPersists = true;
#endif
  enum class OpenResult { Opened, Held, Denied, Failed };
  // Opens (creating) the file and locks it for this process: Held when another store has it
  // locked, Denied when the folder or file refuses writing, Failed with `reason` when it
  // cannot be opened or read otherwise. Reads the whole file.
  OpenResult Open(const std::filesystem::path& file, std::string& reason);
  bool IsOpen() const { return fd_ >= 0; }
  bool IsMapped() const { return mapped_ != nullptr; }
  const std::filesystem::path& File() const { return file_; }

  // Replays the file as read by Open: every sound record, oldest first (a file of another size
  // or with no headers, as older builds wrote it, is one run of records from its start).
  JournalScan Replay(const JournalVisitor& visit) const;
  // The runs of records Replay visited, in its order, for folding them at open.
  std::vector<std::string_view> ReplayedRecords() const;
  // Copies the file as read to `aside`; false with `reason` when it cannot.
  bool CopyTo(const std::filesystem::path& aside, std::string& reason) const;
  bool ReadEmpty() const { return bytes_.find_first_not_of('\0') == std::string::npos; }

  // Sizes the file to Capacity, maps it and empties it: half 0 becomes the active half at the
  // generation after every one seen. Drops the bytes read at open.
  bool MapEmpty(std::string& reason);
  void Close();    // unmaps and closes, releasing the lock
  void Discard();  // empties the file, then closes it

  // Appends to the active half; false when the record does not fit in the room left.
  bool Append(std::string_view record) {
    Half& half = halves_[active_];
    if (record.size() > HalfBytes - half.used) return false;
    // Stores into the mapping are in the page cache as they are made, and a kill loses none of
    // them, so no ordering is needed: a kill part-way through this copy leaves the record's
    // size still zero (the clean end) or a record that fails its checksum, and the replay
    // skips it either way; that set had not returned.
    std::copy(record.begin(), record.end(), mapped_ + active_ * HalfBytes + half.used);
    half.used += record.size();
    return true;
  }
  static constexpr std::size_t MaxRecordBytes() { return HalfBytes - HeaderBytes; }
  std::size_t ActiveBytes() const { return halves_[active_].used - HeaderBytes; }
  int Active() const { return active_; }
  int Other() const { return 1 - active_; }
  bool HasRecords(int half) const { return halves_[half].used > HeaderBytes; }
  // The records of a half; a frozen half's records do not change until it is emptied.
  std::string_view Records(int half) const {
    return {mapped_ + half * HalfBytes + HeaderBytes, halves_[half].used - HeaderBytes};
  }
  // Freezes the active half and starts the other, which must be empty, at the next generation.
  void Swap();
  // Zeroes a half, header first: a kill part-way leaves a half that reads as empty. May run on
  // another thread than the one appending, for a frozen half; MarkEmpty then tells the books.
  void Zero(int half, std::size_t recordBytes);
  void MarkEmpty(int half) { halves_[half].used = HeaderBytes; }
  // Empties both halves (every record is in the database) and starts the active one afresh.
  void Restart();
  // Takes, ahead of the sets, the page faults their stores into a half would take: a page not
  // stored into since it was mapped, or since the system wrote it back to the file, faults on
  // its next store, and such a fault can cost more than a frame allows a set. The bytes stay as
  // they are. For a half no set writes (a frozen one, or before the first set).
  void Prefault(int half) const;

 private:
  struct Half {
    std::uint64_t generation = 0;
    std::size_t used = HeaderBytes;  // header and records
  };
  void StartHalf(int half);

  std::filesystem::path file_;
  int fd_ = -1;
  std::string bytes_;  // the file as read at open, until mapped
  char* mapped_ = nullptr;
  Half halves_[2];
  int active_ = 0;
  std::uint64_t lastGeneration_ = 0;
};

}  // namespace platform
