// Random damage to every shipped table: the reader must log, keep what it read and never
// read outside the data (the sanitizer build checks the last part). Fixed seed, bounded.
#include <random>

#include <gtest/gtest.h>

#include "config/table_catalog.h"
#include "platform/resources.h"
#include "support/log_capture.h"

namespace {

TEST(TableMutation, DamagedTablesNeverCrashTheReader) {
  platform::Resources resources;
  std::mt19937 random(20240611);
  constexpr int MutationsPerTable = 250;
  testing_support::LogCapture log;
  for (const auto& table : config::AllTables()) {
    auto original = resources.LoadBytes(std::string("Pack/ExcelData/") + std::string(table.name));
    ASSERT_TRUE(original) << table.name;
    for (int round = 0; round < MutationsPerTable; ++round) {
      std::vector<std::uint8_t> bytes = *original;
      int edits = 1 + static_cast<int>(random() % 4);
      for (int e = 0; e < edits && !bytes.empty(); ++e) {
        std::size_t at = random() % bytes.size();
        switch (random() % 5) {
          case 0: bytes[at] = static_cast<std::uint8_t>(random()); break;              // any byte
          case 1: bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;   // one bit
          case 2: bytes.resize(at); break;                                                // cut short
          case 3: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random())); break;
          case 4: bytes[at] = (random() & 1) ? 0xFF : 0x00; break;                        // extreme lengths
        }
      }
      auto rows = table.ReadRows([&bytes](const std::string&) { return std::optional(bytes); });
      // Every row takes at least its two length bytes.
      ASSERT_LE(rows.size() * 2, bytes.size() + 1) << table.name << " round " << round;
      for (const auto& row : rows) ASSERT_EQ(row.size(), table.fields.size());
    }
    platform::Log::Clear();  // thousands of expected errors
  }
}

}  // namespace
