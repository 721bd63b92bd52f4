#pragma once
// The CSV dialect of the designer tables: comma separated, "\n" line ends ("\r\n" read too),
// a cell quoted only when it holds a comma, a quote or a line break, quotes doubled inside.
#include <string>
#include <string_view>
#include <vector>

namespace muzzle_tables {

struct CsvRecord {
  int line = 0;  // 1-based line where the record starts
  std::vector<std::string> cells;
};

struct CsvParseResult {
  std::vector<CsvRecord> records;  // blank lines are skipped
  std::string error;               // empty when the text parsed
  int errorLine = 0;
};

CsvParseResult ParseCsv(std::string_view text);
std::string CsvCell(std::string_view cell);
std::string CsvLine(const std::vector<std::string>& cells);  // with its "\n"

}  // namespace muzzle_tables
