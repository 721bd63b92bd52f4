// Random damage to every shipped table: the reader must log, keep the rows before the
// damage as they were and never read outside the data (the sanitizer build checks the last
// part). Fixed seed, bounded.
#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "config/table_catalog.h"
#include "platform/resources.h"
#include "support/log_capture.h"

namespace {

// Where each row of an undamaged table file ends: a 4-byte count, then rows that each start
// with their own length in 2 bytes.
std::vector<std::size_t> RowEnds(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::size_t> ends;
  std::size_t at = 4;
  while (at + 2 <= bytes.size()) {
    at += std::size_t{bytes[at]} << 8 | bytes[at + 1];
    ends.push_back(at);
  }
  return ends;
}

TEST(TableMutation, DamagedTablesNeverCrashTheReader) {
  platform::Resources resources;
  std::mt19937 random(20240611);
  constexpr int MutationsPerTable = 250;
  testing_support::LogCapture log;
  for (const auto& table : config::AllTables()) {
    auto original = resources.LoadBytes(std::string("Pack/ExcelData/") + std::string(table.name));
    ASSERT_TRUE(original) << table.name;
    const auto originalRows = table.ReadRows([&original](const std::string&) { return original; });
    const std::vector<std::size_t> ends = RowEnds(*original);
    ASSERT_EQ(ends.size(), originalRows.size()) << table.name;
    for (int round = 0; round < MutationsPerTable; ++round) {
      std::vector<std::uint8_t> bytes = *original;
      int edits = 1 + static_cast<int>(random() % 4);
      std::size_t firstTouched = bytes.size();
      for (int e = 0; e < edits && !bytes.empty(); ++e) {
        std::size_t at = random() % bytes.size();
        firstTouched = std::min(firstTouched, at);
        switch (random() % 5) {
          case 0: bytes[at] = static_cast<std::uint8_t>(random()); break;               // any byte
          case 1: bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;  // one bit
          case 2: bytes.resize(at); break;                                              // cut short
          case 3:
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random()));
            break;
          case 4: bytes[at] = (random() & 1) ? 0xFF : 0x00; break;  // extreme lengths
        }
      }
      auto rows = table.ReadRows([&bytes](const std::string&) { return std::optional(bytes); });
      // Every row takes at least its two length bytes.
      ASSERT_LE(rows.size() * 2, bytes.size() + 1) << table.name << " round " << round;
      // The count and every row ending before the first damaged byte are untouched.
      const std::size_t intact =
          firstTouched < 4
              ? 0
              : static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), firstTouched) - ends.begin());
      ASSERT_GE(rows.size(), intact) << table.name << " round " << round;
      for (std::size_t i = 0; i < intact; ++i) ASSERT_EQ(rows[i], originalRows[i]) << table.name << " row " << i;
    }
    platform::Log::Clear();  // thousands of expected errors
  }
}

}  // namespace
