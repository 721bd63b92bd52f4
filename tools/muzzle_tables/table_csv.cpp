/*
 * Turns CSV text into the binary form of a table, and rows of values back into CSV text.
 * CompileCsv parses the text, matches the header to the table's fields, then parses, checks and
 * encodes the rows one by one. It stops at the first problem and then returns no bytes, only a
 * message with file and line. RowsToCsv goes the other way, with a header made from the field
 * names.
 */
#include "muzzle_tables/table_csv.h"

#include <charconv>
#include <cmath>
#include <map>

#include "config/local_bean.h"
#include "config/table_writer.h"
#include "core/custom_tools.h"
#include "muzzle_tables/csv.h"

namespace muzzle_tables {
namespace {

using config::FieldKind;
using config::FieldValue;

// True only when the number fills the whole cell. std::from_chars stops at the first character it
// cannot use, so "12a" ends early and is refused, as are an empty cell, a leading space and a
// leading plus sign.
template <class Number>
bool ParseWhole(std::string_view text, Number& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The value of one cell, or the reason it is not one.
std::optional<FieldValue> ParseCell(FieldKind kind, const std::string& cell, std::string& why) {
  switch (kind) {
    case FieldKind::Int: {
      std::int32_t value = 0;
      if (ParseWhole(cell, value)) return value;
      why = "\"" + cell + "\" is not a 32-bit integer";
      return std::nullopt;
    }
    case FieldKind::Float: {
      float value = 0;
      // std::from_chars also accepts "inf" and "nan", which the finite check turns away.
      if (ParseWhole(cell, value) && std::isfinite(value)) return value;
      why = "\"" + cell + "\" is not a number";
      return std::nullopt;
    }
    case FieldKind::Decimal:
      // A decimal is only tested here, not converted: it goes on through the string checks below
      // and is stored as the text in the cell.
      if (!core::CustomTools::TryParseAmount(cell)) {
        why = "\"" + cell + "\" is not a decimal number";
        return std::nullopt;
      }
      [[fallthrough]];
    case FieldKind::String:
      if (cell.size() > config::TableWriter::MaxStringBytes) {
        why = "text of " + std::to_string(cell.size()) + " bytes is longer than " +
              std::to_string(config::TableWriter::MaxStringBytes);
        return std::nullopt;
      }
      // A cell that sanitizing would change is refused here, so the text is never altered without
      // the designer hearing of it.
      if (config::SanitizeUtf8(cell) != cell) {
        why = "text is not valid UTF-8";
        return std::nullopt;
      }
      return cell;
  }
  return std::nullopt;
}

// The buffer has room for the longest 32-bit integer and the longest shortest-form float, so the
// error code is not looked at. std::to_chars writes no closing zero; the end of the text comes
// from result.ptr.
std::string CellText(const FieldValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  char buffer[64];
  std::to_chars_result result{};
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    result = std::to_chars(buffer, buffer + sizeof buffer, *number);
  } else {
    result = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));  // shortest exact form
  }
  return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> CompileCsv(const config::TableInfo& table, std::string_view csv,
                                                    const std::string& fileName, std::string& error) {
  auto fail = [&](int line, std::string what) {
    error = fileName + ":" + std::to_string(line) + ": " + std::move(what);
    return std::nullopt;
  };
  auto columnName = [](std::size_t column, std::string_view name) {
    return "column " + std::to_string(column + 1) + " (" + std::string(name) + ")";
  };

  CsvParseResult parsed = ParseCsv(csv);
  if (!parsed.error.empty()) {
    // Named after the header's cell when the error lies below the header.
    const std::size_t column = static_cast<std::size_t>(parsed.errorColumn);
    if (column == 0) return fail(parsed.errorLine, parsed.error);
    const CsvRecord* header = parsed.records.empty() ? nullptr : &parsed.records.front();
    if (header && column <= header->cells.size() && parsed.errorLine > header->line)
      return fail(parsed.errorLine, columnName(column - 1, header->cells[column - 1]) + ": " + parsed.error);
    return fail(parsed.errorLine, "column " + std::to_string(column) + ": " + parsed.error);
  }
  if (parsed.records.empty()) return fail(1, "no header row");

  // Where each schema field sits in the CSV.
  const CsvRecord& header = parsed.records.front();
  // SIZE_MAX marks a field not seen yet, which serves to find a column given twice and, after the
  // loop, a missing one. Columns may come in any order: for the fields ID, Name the header Name,ID
  // gives 1, 0.
  std::vector<std::size_t> columnOf(table.fields.size(), SIZE_MAX);
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    std::size_t field = 0;
    while (field < table.fields.size() && table.fields[field].name != header.cells[c]) ++field;
    if (field == table.fields.size())
      return fail(header.line, columnName(c, header.cells[c]) + ": unknown column for " + std::string(table.name));
    if (columnOf[field] != SIZE_MAX) return fail(header.line, columnName(c, header.cells[c]) + ": column given twice");
    columnOf[field] = c;
  }
  for (std::size_t field = 0; field < table.fields.size(); ++field)
    if (columnOf[field] == SIZE_MAX)
      return fail(header.line, "missing column " + std::string(table.fields[field].name));

  std::vector<std::vector<std::uint8_t>> rows;
  // Remembers the line as well as the ID, so that the message about a duplicate can point to the
  // first one.
  std::map<std::int32_t, int> lineOfId;
  for (std::size_t r = 1; r < parsed.records.size(); ++r) {
    const CsvRecord& record = parsed.records[r];
    // Has to come before the cells are read: columnOf holds positions in the header, which could
    // lie past the end of a shorter row.
    if (record.cells.size() != header.cells.size())
      return fail(record.line, std::to_string(record.cells.size()) + " cells, the header has " +
                                   std::to_string(header.cells.size()));
    std::vector<FieldValue> values;
    // Goes through the fields, not the CSV columns, so the values stand in the same order as the
    // table.fields passed to EncodeRow with them.
    for (std::size_t field = 0; field < table.fields.size(); ++field) {
      std::size_t c = columnOf[field];
      std::string why;
      auto value = ParseCell(table.fields[field].kind, record.cells[c], why);
      if (!value) return fail(record.line, columnName(c, header.cells[c]) + ": " + why);
      values.push_back(std::move(*value));
    }
    // The table's first field is taken as the ID and has to be of the Int kind; std::get throws on
    // another type.
    std::int32_t id = std::get<std::int32_t>(values.front());
    if (auto [it, fresh] = lineOfId.emplace(id, record.line); !fresh)
      return fail(record.line, columnName(columnOf[0], "ID") + ": duplicate ID " + std::to_string(id) +
                                   " (first on line " + std::to_string(it->second) + ")");
    // The limit is for the encoded row, so its size is known only now. A row can fail here
    // although each of its texts kept within its own limit.
    auto encoded = config::TableWriter::EncodeRow(table.fields, values);
    if (encoded.size() > config::TableWriter::MaxRowBytes)
      return fail(record.line, "row of " + std::to_string(encoded.size()) + " bytes is longer than " +
                                   std::to_string(config::TableWriter::MaxRowBytes));
    rows.push_back(std::move(encoded));
  }
  return config::TableWriter::EncodeTable(rows);
}

// The values of a row are written in the order they come, so they have to stand in field order to
// match the header.
std::string RowsToCsv(const config::TableInfo& table, const std::vector<std::vector<FieldValue>>& rows) {
  std::vector<std::string> cells;
  for (const auto& field : table.fields) cells.emplace_back(field.name);
  std::string out = CsvLine(cells);
  for (const auto& row : rows) {
    cells.clear();
    for (const auto& value : row) cells.push_back(CellText(value));
    out += CsvLine(cells);
  }
  return out;
}

}  // namespace muzzle_tables
