// The preferences journal on any bytes: the store opens over it (replaying what checks into
// a fresh database and keeping a copy of damage aside), and a second open reads back exactly
// what the first one held, with nothing left to replay.
// Input: 'F' and the journal file's bytes, or 'H', a little-endian u16 n, then n bytes for
// the start of the first half of a two-half journal, as builds before the ring of segments
// wrote it, and the rest for the second half.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  static const fs::path folder = [] {
    // In memory where there is such a folder: every open syncs the database.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "muzzle-fuzz-journal-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

struct Snapshot {
  std::vector<std::string> keys;
  std::vector<std::string> values;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Read(const platform::Prefs& prefs) {
  Snapshot out;
  out.keys = prefs.Keys();
  for (const std::string& key : out.keys) {
    switch (prefs.TypeOf(key)) {
      case platform::Prefs::Type::Int: out.values.push_back("i" + std::to_string(prefs.GetInt(key))); break;
      case platform::Prefs::Type::Float: {
        const float f = prefs.GetFloat(key);
        out.values.push_back("f" + std::string(reinterpret_cast<const char*>(&f), sizeof f));
        break;
      }
      case platform::Prefs::Type::String: out.values.push_back("s" + prefs.GetString(key)); break;
      case platform::Prefs::Type::None: out.values.push_back("?"); break;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path folder = Folder() / "data";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "prefs.sqlite";
  if (size < 1) return 0;
  std::string journal;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] == 'F') {
    journal = rest;
  } else if (data[0] == 'H' && rest.size() >= 2) {
    constexpr std::size_t Half = 256 * 1024;
    const std::size_t n = std::min<std::size_t>(
        static_cast<unsigned char>(rest[0]) | static_cast<unsigned char>(rest[1]) << 8, rest.size() - 2);
    const std::string_view first = rest.substr(2, std::min(n, Half)), second = rest.substr(2 + n).substr(0, Half);
    journal.assign(2 * Half, '\0');
    journal.replace(0, first.size(), first);
    journal.replace(Half, second.size(), second);
  } else {
    return 0;
  }
  std::ofstream(fs::path(file.string() + ".journal"), std::ios::binary)
      .write(journal.data(), static_cast<std::streamsize>(journal.size()));
  platform::Log::Clear();
  Snapshot first;
  {
    platform::Prefs prefs(file);
    if (!prefs.FolderError().empty()) std::abort();
    first = Read(prefs);
    prefs.SetInt("AfterReplay", 1);  // the journal is usable after any replay
  }
  platform::Log::Clear();
  platform::Prefs reopened(file);
  Snapshot second = Read(reopened);
  if (reopened.GetInt("AfterReplay") != 1 || platform::Log::Count() != 0) std::abort();
  // The second open sees the first one's values and its one change.
  for (std::size_t i = 0; i < second.keys.size(); ++i)
    if (second.keys[i] == "AfterReplay") {
      second.keys.erase(second.keys.begin() + static_cast<std::ptrdiff_t>(i));
      second.values.erase(second.values.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  for (std::size_t i = 0; i < first.keys.size(); ++i)
    if (first.keys[i] == "AfterReplay") {
      first.keys.erase(first.keys.begin() + static_cast<std::ptrdiff_t>(i));
      first.values.erase(first.values.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  if (!(first == second)) std::abort();
  return 0;
}
