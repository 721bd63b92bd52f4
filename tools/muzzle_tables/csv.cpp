#include "muzzle_tables/csv.h"

namespace muzzle_tables {

CsvParseResult ParseCsv(std::string_view text) {
  CsvParseResult result;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // spreadsheets add a byte-order mark
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    CsvRecord record{line, {}};
    std::string cell;
    bool atRecordEnd = false;
    bool blank = true;
    while (!atRecordEnd) {
      if (i < text.size() && text[i] == '"') {
        blank = false;
        int quoteLine = line;
        ++i;
        while (true) {
          if (i >= text.size()) {
            result.error = "quoted cell is not closed";
            result.errorLine = quoteLine;
            return result;
          }
          char c = text[i++];
          if (c == '"') {
            if (i < text.size() && text[i] == '"') {
              cell += '"';
              ++i;
            } else {
              break;
            }
          } else {
            if (c == '\n') ++line;
            cell += c;
          }
        }
      }
      // Unquoted part, up to the next comma or line end.
      while (i < text.size() && text[i] != ',' && text[i] != '\n') {
        if (text[i] == '"') {
          result.error = "a quote inside an unquoted cell";
          result.errorLine = line;
          return result;
        }
        if (!(text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n'))) cell += text[i];
        blank = false;
        ++i;
      }
      record.cells.push_back(std::move(cell));
      cell.clear();
      if (i < text.size() && text[i] == ',') {
        blank = false;
        ++i;
      } else {
        if (i < text.size()) ++i;  // the line end
        ++line;
        atRecordEnd = true;
      }
    }
    if (!blank) result.records.push_back(std::move(record));
  }
  return result;
}

std::string CsvCell(std::string_view cell) {
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(cell);
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string CsvLine(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i) out += ',';
    out += CsvCell(cells[i]);
  }
  out += '\n';
  return out;
}

}  // namespace muzzle_tables
