// The table reader on any bytes, and the CSV round trip: a CSV that compiles dumps to a CSV
// that compiles to the same bytes. Input: a table's name on the first line, then the CSV; the
// same bytes are also read as a compiled table.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/table_catalog.h"
#include "muzzle_tables/table_csv.h"
#include "platform/log.h"

namespace {

[[noreturn]] void RoundTripBroken() { std::abort(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\n');
  if (cut == std::string_view::npos) return 0;
  const config::TableInfo* table = config::FindTable(input.substr(0, cut));
  if (!table) return 0;
  const std::string_view csv = input.substr(cut + 1);
  platform::Log::Clear();

  // Whatever the bytes, the reader reads or logs, and never reads past them.
  const std::vector<std::uint8_t> raw(csv.begin(), csv.end());
  table->ReadRows([&raw](const std::string&) { return std::optional(raw); });

  std::string error;
  auto bytes = muzzle_tables::CompileCsv(*table, csv, "fuzz.csv", error);
  if (!bytes) return 0;
  platform::Log::Clear();
  auto rows = table->ReadRows([&bytes](const std::string&) { return std::optional(*bytes); });
  if (platform::Log::Count() != 0) RoundTripBroken();  // a table the tool wrote reads cleanly
  const std::string dumped = muzzle_tables::RowsToCsv(*table, rows);
  auto again = muzzle_tables::CompileCsv(*table, dumped, "dumped.csv", error);
  if (!again || *again != *bytes) RoundTripBroken();
  return 0;
}
