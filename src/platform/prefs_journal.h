#pragma once
// The preferences store's journal, "<store>.journal": every change is one self-checking record
// stored into a shared memory mapping of the file. A store into a MAP_SHARED file mapping is in
// the OS page cache at once, so a change survives the game being killed at any moment once the
// set returns; like the database's own WAL at synchronous=NORMAL, a power loss or OS crash may
// drop the last changes (nothing is msynced: that would be an fsync per set).
//
// The file is a ring of Segments segments of SegmentBytes. Each starts with a header (a magic
// word, a checksum and the segment's generation) and holds records up to a zero size. Changes
// go into the active segment; the store freezes it, moves on to the next empty one at the next
// generation and folds the frozen ones into the database away from the frame, then zeroes
// them, header first. Replay reads the segments oldest generation first, so a kill at any
// moment replays changes that are already in the database, which changes nothing, or changes
// that are not, which saves them. Older builds kept two segments (a file of 2 * SegmentBytes):
// such a file replays the same way, and is then resized.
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

// Visits the records that this process stored and froze in `bytes`, up to a zero size, by
// their sizes alone: their checksums are for the bytes a later launch reads back. Returns
// where the walk stopped.
std::size_t ForEachStoredRecord(std::string_view bytes, const JournalVisitor& visit);

// The journal file of one store: its lock, its mapping and its segments.
class PrefsJournal {
 public:
  static constexpr std::size_t SegmentBytes = 256 * 1024;
  // Room for the sets to run on while folds are in their disk syncs: a loop doing nothing but
  // sets fills a segment in about a millisecond, and a fold with its sync can take tens.
  static constexpr int Segments = 16;
  static constexpr std::size_t Capacity = Segments * SegmentBytes;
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

  // Replays the file as read by Open: every sound record, oldest first (a file that is not
  // whole segments or has a header that does not check, as the oldest builds wrote it, is one
  // run of records from its start).
  JournalScan Replay(const JournalVisitor& visit) const;
  // The runs of records Replay visited, in its order, for folding them at open.
  std::vector<std::string_view> ReplayedRecords() const;
  // Copies the file as read to `aside`; false with `reason` when it cannot.
  bool CopyTo(const std::filesystem::path& aside, std::string& reason) const;
  bool ReadEmpty() const { return bytes_.find_first_not_of('\0') == std::string::npos; }

  // Sizes the file to Capacity, maps it and empties it: segment 0 becomes the active one at the
  // generation after every one seen. Drops the bytes read at open.
  bool MapEmpty(std::string& reason);
  void Close();    // unmaps and closes, releasing the lock
  void Discard();  // empties the file, then closes it

  // Appends to the active segment; false when it is frozen or the record does not fit in the
  // room left.
  bool Append(std::string_view record) {
    Segment& segment = segments_[active_];
    if (segment.frozen || record.size() > SegmentBytes - segment.used) return false;
    // Stores into the mapping are in the page cache as they are made, and a kill loses none of
    // them, so no ordering is needed: a kill part-way through this copy leaves the record's
    // size still zero (the clean end) or a record that fails its checksum, and the replay
    // skips it either way; that set had not returned.
    std::copy(record.begin(), record.end(), mapped_ + static_cast<std::size_t>(active_) * SegmentBytes + segment.used);
    segment.used += record.size();
    return true;
  }
  static constexpr std::size_t MaxRecordBytes() { return SegmentBytes - HeaderBytes; }
  std::size_t ActiveBytes() const { return segments_[active_].used - HeaderBytes; }
  bool HasRecords(int segment) const { return segments_[segment].used > HeaderBytes; }
  // The records of a segment; a frozen segment's records do not change until it is emptied.
  std::string_view Records(int segment) const {
    return {mapped_ + static_cast<std::size_t>(segment) * SegmentBytes + HeaderBytes,
            segments_[segment].used - HeaderBytes};
  }
  // The active segment takes no more records.
  void Freeze() { segments_[active_].frozen = true; }
  // Makes `segment`, which must be empty, the active one at the next generation.
  void Start(int segment);
  // Zeroes a segment, header first: a kill part-way leaves a segment that reads as empty. May
  // run on another thread than the one appending, for a frozen segment; MarkEmpty then tells
  // the books.
  void Zero(int segment, std::size_t recordBytes);
  void MarkEmpty(int segment) { segments_[segment] = Segment{}; }
  // Takes, ahead of the sets, the page faults their stores into a segment would take: a page
  // not stored into since it was mapped, or since the system wrote it back to the file, faults
  // on its next store, and such a fault can cost more than a frame allows a set. The bytes stay
  // as they are. For a segment no set writes (a frozen one, or before the first set).
  void Prefault(int segment) const;

 private:
  struct Segment {
    std::size_t used = HeaderBytes;  // header and records
    bool frozen = false;
  };

  std::filesystem::path file_;
  int fd_ = -1;
  std::string bytes_;  // the file as read at open, until mapped
  char* mapped_ = nullptr;
  Segment segments_[Segments];
  int active_ = 0;
  std::uint64_t lastGeneration_ = 0;
};

}  // namespace platform
