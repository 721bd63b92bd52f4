#include "platform/prefs_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/bit_cast.h"

namespace platform {
namespace {

constexpr std::size_t FrameBytes = 8;         // bodySize and checksum
constexpr std::size_t BodyHeadBytes = 5;      // change and keySize
constexpr std::uint32_t Magic = 0x324A5A4Du;  // "MZJ2"; as a record size it is far too big

// CRC-32 (the zlib polynomial, reflected), eight bytes a step: each set checksums its record
// and each fold every record it reads, so the byte-at-a-time loop showed in a flood of sets.
constexpr std::array<std::array<std::uint32_t, 256>, 8> CrcTables = [] {
  std::array<std::array<std::uint32_t, 256>, 8> tables{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][i] = c;
  }
  for (std::size_t k = 1; k < tables.size(); ++k)
    for (std::size_t i = 0; i < 256; ++i) tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFFu];
  return tables;
}();

std::uint32_t LoadU32(const unsigned char* p) {
  return p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
         static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t Crc32(std::string_view bytes) {
  const auto& t = CrcTables;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  std::uint32_t c = 0xFFFFFFFFu;
  for (; n >= 8; p += 8, n -= 8) {
    const std::uint32_t one = LoadU32(p) ^ c, two = LoadU32(p + 4);
    c = t[7][one & 0xFFu] ^ t[6][(one >> 8) & 0xFFu] ^ t[5][(one >> 16) & 0xFFu] ^ t[4][one >> 24] ^ t[3][two & 0xFFu] ^
        t[2][(two >> 8) & 0xFFu] ^ t[1][(two >> 16) & 0xFFu] ^ t[0][two >> 24];
  }
  for (; n > 0; ++p, --n) c = t[0][(c ^ *p) & 0xFFu] ^ (c >> 8);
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

std::uint64_t GetU64(std::string_view bytes, std::size_t at) {
  return GetU32(bytes, at) | (static_cast<std::uint64_t>(GetU32(bytes, at + 4)) << 32);
}

// Magic, CRC-32 of the generation, generation; into `out` without allocating, as a move to the
// next segment happens on a set.
void WriteHeader(char* out, std::uint64_t generation) {
  char generationBytes[8];
  for (int i = 0; i < 8; ++i) generationBytes[i] = static_cast<char>(generation >> (8 * i));
  const std::uint32_t words[2] = {Magic, Crc32({generationBytes, sizeof generationBytes})};
  for (int w = 0; w < 2; ++w)
    for (int i = 0; i < 4; ++i) out[w * 4 + i] = static_cast<char>(words[w] >> (8 * i));
  std::memcpy(out + 8, generationBytes, sizeof generationBytes);
}

// Every byte equals the first, and the first is zero: one memcmp, as a journal is megabytes.
bool IsZero(std::string_view bytes) {
  return bytes.empty() || (bytes[0] == '\0' && std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1) == 0);
}

struct Decoded {
  std::size_t size = 0;  // 0: torn or damaged
  JournalRecord record;
};

// The record at the front of `bytes`; its checksum is checked when `check` is set.
Decoded DecodeRecord(std::string_view bytes, bool check = true) {
  if (bytes.size() < FrameBytes) return {};
  const std::size_t body = GetU32(bytes, 0);
  if (body < BodyHeadBytes || body > bytes.size() - FrameBytes) return {};
  if (check && GetU32(bytes, 4 + body) != Crc32(bytes.substr(0, 4 + body))) return {};
  const auto change = static_cast<JournalChange>(bytes[4]);
  const std::size_t keySize = GetU32(bytes, 5);
  if (keySize > body - BodyHeadBytes) return {};
  Decoded out{FrameBytes + body,
              {change, bytes.substr(4 + BodyHeadBytes, keySize),
               bytes.substr(4 + BodyHeadBytes + keySize, body - BodyHeadBytes - keySize)}};
  const JournalRecord& r = out.record;
  switch (change) {
    case JournalChange::Int:
    case JournalChange::Float: return r.value.size() == 4 ? out : Decoded{};
    case JournalChange::String: return out;
    case JournalChange::Delete: return r.value.empty() ? out : Decoded{};
    case JournalChange::DeleteAll: return r.key.empty() && r.value.empty() ? out : Decoded{};
  }
  return {};
}

std::string ErrnoText(int error = errno) { return std::error_code(error, std::generic_category()).message(); }

std::string TimeSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &local);
  return text;
}

}  // namespace

int JournalRecord::Int() const { return static_cast<int>(GetU32(value, 0)); }
float JournalRecord::Float() const { return BitCast<float>(GetU32(value, 0)); }

void EncodeJournalRecord(std::string& out, JournalChange change, std::string_view key, std::string_view value) {
  out.clear();
  PutU32(out, static_cast<std::uint32_t>(BodyHeadBytes + key.size() + value.size()));
  out.push_back(static_cast<char>(change));
  PutU32(out, static_cast<std::uint32_t>(key.size()));
  out.append(key);
  out.append(value);
  PutU32(out, Crc32(out));
}

void EncodeJournalInt(std::string& out, std::string_view key, int value) {
  const auto v = static_cast<std::uint32_t>(value);
  const char four[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                        static_cast<char>(v >> 24)};
  EncodeJournalRecord(out, JournalChange::Int, key, {four, sizeof four});
}

void EncodeJournalFloat(std::string& out, std::string_view key, float value) {
  const auto v = BitCast<std::uint32_t>(value);
  const char four[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                        static_cast<char>(v >> 24)};
  EncodeJournalRecord(out, JournalChange::Float, key, {four, sizeof four});
}

JournalScan ScanJournalRecords(std::string_view bytes, const JournalVisitor& visit) {
  JournalScan scan;
  std::size_t at = 0;
  while (at < bytes.size()) {
    Decoded r = DecodeRecord(bytes.substr(at));
    if (r.size != 0) {
      visit(r.record);
      ++scan.records;
      at += r.size;
      scan.end = at;
      continue;
    }
    // A zero size is the clean end, whatever lies behind it: a set that had not returned, or
    // records zeroed from the front.
    if (IsZero(bytes.substr(at, 4))) break;
    std::size_t next = at + 1;
    while (next < bytes.size() && DecodeRecord(bytes.substr(next)).size == 0) ++next;
    std::string_view damaged = bytes.substr(at, next - at);
    scan.unreadable += damaged.find_last_not_of('\0') + 1;
    at = next;
  }
  return scan;
}

std::size_t ForEachStoredRecord(std::string_view bytes, const JournalVisitor& visit) {
  std::size_t at = 0;
  for (Decoded r; at < bytes.size() && (r = DecodeRecord(bytes.substr(at), false)).size != 0; at += r.size)
    visit(r.record);
  return at;
}

std::filesystem::path CorruptCopyName(const std::filesystem::path& file) {
  const std::string base = ".corrupt-" + TimeSuffix();
  auto named = [&](const std::string& suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
  };
  std::filesystem::path aside = named(base);
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = named(base + "-" + std::to_string(n));
  return aside;
}

PrefsJournal::~PrefsJournal() { Close(); }

PrefsJournal::OpenResult PrefsJournal::Open(const std::filesystem::path& file, std::string& reason) {
  Close();
  file_ = file;
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    const int error = errno;
    reason = ErrnoText(error);
    return error == EACCES || error == EPERM || error == EROFS ? OpenResult::Denied : OpenResult::Failed;
  }
  // Two stores on one journal would write over each other's records.
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    reason = error == EWOULDBLOCK ? "in use by another copy of the game" : ErrnoText(error);
    Close();
    return error == EWOULDBLOCK ? OpenResult::Held : OpenResult::Failed;
  }
  struct stat info {};
  if (fstat(fd_, &info) != 0) {
    reason = ErrnoText();
    Close();
    return OpenResult::Failed;
  }
  bytes_.resize(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  while (got < bytes_.size()) {
    ssize_t n = pread(fd_, bytes_.data() + got, bytes_.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = ErrnoText();
      Close();
      return OpenResult::Failed;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes_.resize(got);
  return OpenResult::Opened;
}

std::vector<std::string_view> PrefsJournal::ReplayedRecords() const {
  const std::string_view file = bytes_;
  if (!file.empty() && file.size() % SegmentBytes == 0) {
    struct Run {
      std::uint64_t generation;
      std::string_view records;
    };
    std::vector<Run> runs;
    bool segments = true;
    for (std::size_t at = 0; at < file.size() && segments; at += SegmentBytes) {
      std::string_view head = file.substr(at, HeaderBytes);
      if (IsZero(head)) continue;  // empty, or zeroed from the front by a fold
      if (GetU32(head, 0) != Magic || GetU32(head, 4) != Crc32(head.substr(8, 8))) segments = false;
      runs.push_back({GetU64(head, 8), file.substr(at + HeaderBytes, SegmentBytes - HeaderBytes)});
    }
    if (segments) {
      std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.generation < b.generation; });
      std::vector<std::string_view> out;
      for (const Run& run : runs) out.push_back(run.records);
      return out;
    }
  }
  // Another size, or a header that does not check: one run of records from the start; the
  // scan steps over what does not read.
  if (file.empty()) return {};
  return {file};
}

JournalScan PrefsJournal::Replay(const JournalVisitor& visit) const {
  JournalScan total;
  for (std::string_view run : ReplayedRecords()) {
    JournalScan scan = ScanJournalRecords(run, visit);
    total.records += scan.records;
    total.unreadable += scan.unreadable;
    total.end += scan.end;
  }
  return total;
}

bool PrefsJournal::CopyTo(const std::filesystem::path& aside, std::string& reason) const {
  std::ofstream out(aside, std::ios::binary | std::ios::trunc);
  out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  out.close();
  if (out) return true;
  reason = "cannot write " + aside.string();
  return false;
}

bool PrefsJournal::MapEmpty(std::string& reason) {
  for (std::size_t at = 0; at + HeaderBytes <= bytes_.size(); at += SegmentBytes) {
    std::string_view head = std::string_view(bytes_).substr(at, HeaderBytes);
    if (GetU32(head, 0) == Magic) lastGeneration_ = std::max(lastGeneration_, GetU64(head, 8));
  }
  if (bytes_.size() > Capacity && ftruncate(fd_, static_cast<off_t>(Capacity)) != 0) {
    reason = "cannot resize it: " + ErrnoText();
    return false;
  }
  // Allocated, not just sized: a store into a hole of the mapping on a full disk would raise
  // SIGBUS.
  if (int rc = posix_fallocate(fd_, 0, static_cast<off_t>(Capacity)); rc != 0) {
    reason = "cannot size it: " + ErrnoText(rc);
    return false;
  }
  void* at = mmap(nullptr, Capacity, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (at == MAP_FAILED) {
    reason = "cannot map it: " + ErrnoText();
    return false;
  }
  mapped_ = static_cast<char*>(at);
  // Kept in memory, so a set never waits for one of its pages to be read back in (best effort:
  // the system may allow this process less locked memory).
#ifndef __EMSCRIPTEN__
  mlock(mapped_, Capacity);
#endif
  for (int segment = 0; segment < Segments; ++segment) Prefault(segment);
  // Headers first: a kill while the rest is zeroed leaves empty segments.
  for (std::size_t head = 0; head < Capacity; head += SegmentBytes) std::memset(mapped_ + head, 0, HeaderBytes);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  // Only the segments that held something: each one zeroed is written back to the disk.
  const std::string_view read = bytes_;
  for (std::size_t at = 0; at < std::min(read.size(), Capacity); at += SegmentBytes)
    if (!IsZero(read.substr(at, SegmentBytes))) std::memset(mapped_ + at, 0, SegmentBytes);
  std::string().swap(bytes_);
  for (Segment& segment : segments_) segment = Segment{};
  Start(0);
  return true;
}

void PrefsJournal::Prefault(int segment) const {
#ifdef MADV_POPULATE_WRITE
  // Faults every page of the segment in as if written, leaving the bytes as they are: a system
  // without the call leaves those faults to the sets.
  madvise(mapped_ + static_cast<std::size_t>(segment) * SegmentBytes, SegmentBytes, MADV_POPULATE_WRITE);
#else
  (void)segment;
#endif
}

void PrefsJournal::Start(int segment) {
  active_ = segment;
  segments_[segment] = Segment{};
  char header[HeaderBytes];
  WriteHeader(header, ++lastGeneration_);
  std::memcpy(mapped_ + static_cast<std::size_t>(segment) * SegmentBytes, header, sizeof header);
}

void PrefsJournal::Zero(int segment, std::size_t recordBytes) {
  char* base = mapped_ + static_cast<std::size_t>(segment) * SegmentBytes;
  std::memset(base, 0, HeaderBytes);
  std::atomic_signal_fence(std::memory_order_seq_cst);  // not merged with the memset below
  std::memset(base + HeaderBytes, 0, std::min(recordBytes, SegmentBytes - HeaderBytes));
}

void PrefsJournal::Discard() {
  if (fd_ >= 0 && ftruncate(fd_, 0) != 0) {
    // Nothing more to do: the caller logs that the journal is not in use.
  }
  Close();
}

void PrefsJournal::Close() {
  if (mapped_) munmap(mapped_, Capacity);
  mapped_ = nullptr;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::string().swap(bytes_);
}

}  // namespace platform
