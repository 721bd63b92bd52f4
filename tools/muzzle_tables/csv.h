#pragma once
// The CSV dialect of the designer tables: comma separated, "\n" line ends ("\r\n" read too,
// a lone "\r" is an error: old Mac line ends would read as one endless line), a cell quoted
// only when it holds a comma, a quote or a line break, quotes doubled inside, nothing after
// the closing quote but the cell's end.
#include <string>
#include <string_view>
#include <vector>

namespace muzzle_tables {

struct CsvRecord {
  int line = 0;  // 1-based line where the record starts
  std::vector<std::string> cells;
};

struct CsvParseResult {
  std::vector<CsvRecord> records;  // blank lines are skipped; on an error, those before it
  std::string error;               // empty when the text parsed
  int errorLine = 0;
  int errorColumn = 0;  // 1-based cell of the error on its line, 0 when it is not one cell's
};

CsvParseResult ParseCsv(std::string_view text);
std::string CsvCell(std::string_view cell);
std::string CsvLine(const std::vector<std::string>& cells);  // with its "\n"

}  // namespace muzzle_tables
