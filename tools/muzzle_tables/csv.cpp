/*
 * Reads CSV text into records and writes cells back as CSV lines. The parser walks the text once
 * with a single index, record by record and cell by cell, and returns at the first error with the
 * records finished before it. The writing side puts quotes around a cell only where its text needs
 * them.
 */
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
    // A line holding only "" still makes a record with one empty cell, and a lone comma makes one
    // with two.
    bool blank = true;
    while (!atRecordEnd) {
      auto fail = [&](std::string why, int errorLine) {
        result.error = std::move(why);
        result.errorLine = errorLine;
        // The cells finished so far plus one, which is the cell being read.
        result.errorColumn = static_cast<int>(record.cells.size()) + 1;
        return result;
      };
      bool quoted = false;
      if (i < text.size() && text[i] == '"') {
        quoted = true;
        blank = false;
        // Kept because line moves on at each break inside the cell; an unclosed quote is reported
        // where it opened, not at the end of the text.
        int quoteLine = line;
        ++i;
        while (true) {
          if (i >= text.size()) return fail("quoted cell is not closed", quoteLine);
          char c = text[i++];
          if (c == '"') {
            // Two quotes stand for one in the cell, and a single one closes it: "a""b" reads as
            // a"b.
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
        // A carriage return belongs to the line end only before a line feed or at the end of the
        // text. It is then left out of the cell, and allowed even after a closing quote.
        const bool lineEndCr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n');
        if (text[i] == '\r' && !lineEndCr)
          return fail(
              "a carriage return without a line feed: the file has CR-only line ends; save it with LF or CRLF line "
              "ends",
              line);
        if (quoted && !lineEndCr) return fail("text after the closing quote of a quoted cell", line);
        if (text[i] == '"') return fail("a quote inside an unquoted cell", line);
        if (!lineEndCr) cell += text[i];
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

// A cell a"b is written as "a""b", and one without special characters stays as it is.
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
