/*
 * Builds big-endian table bytes in two stages: EncodeRow turns one row's values into a
 * length-prefixed record, and EncodeTable puts a four-byte row count before finished records.
 * Neither keeps state between calls. Column kinds are not written out, so a reader needs the same
 * column list in the same order.
 */
#include "config/table_writer.h"

#include <cassert>
#include <string>

#include "platform/bit_cast.h"

namespace config {
namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int size) {
  for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> TableWriter::EncodeRow(std::span<const FieldDef> fields, std::span<const FieldValue> values) {
  assert(fields.size() == values.size() && "give one value per column");
  // Two placeholder bytes for the row length, which is known only after the last column is
  // written.
  std::vector<std::uint8_t> out(2);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldValue& value = values[i];
    switch (fields[i].kind) {
      case FieldKind::Int:
        assert(std::holds_alternative<std::int32_t>(value) && "int columns take int32 values");
        PutBigEndian(out, static_cast<std::uint32_t>(std::get<std::int32_t>(value)), 4);
        break;
      case FieldKind::Float:
        assert(std::holds_alternative<float>(value) && "float columns take float values");
        PutBigEndian(out, platform::BitCast<std::uint32_t>(std::get<float>(value)), 4);
        break;
      case FieldKind::String:
      case FieldKind::Decimal: {
        assert(std::holds_alternative<std::string>(value) && "text columns take string values");
        const auto& text = std::get<std::string>(value);
        assert(text.size() <= MaxStringBytes && "check string lengths before writing");
        // The text "abc" is written as 00 05 61 62 63: 3 characters plus the 2 length bytes.
        PutBigEndian(out, text.size() + 2, 2);
        out.insert(out.end(), text.begin(), text.end());
        break;
      }
    }
  }
  // A row with a single int column is 2 + 4 = 6 bytes, so it starts 00 06.
  out[0] = static_cast<std::uint8_t>(out.size() >> 8);
  out[1] = static_cast<std::uint8_t>(out.size());
  return out;
}

std::vector<std::uint8_t> TableWriter::EncodeTable(std::span<const std::vector<std::uint8_t>> rows) {
  std::vector<std::uint8_t> out;
  PutBigEndian(out, rows.size(), 4);
  for (const auto& row : rows) out.insert(out.end(), row.begin(), row.end());
  return out;
}

}  // namespace config
