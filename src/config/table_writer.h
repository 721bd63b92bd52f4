#pragma once
// Writes tables in the format the game reads. A row's length field counts its own two
// bytes, as a string's does.
#include <cstdint>
#include <span>
#include <vector>

#include "config/field_def.h"

namespace config {

class TableWriter {
 public:
  static constexpr std::size_t MaxStringBytes = 32765;  // the length field counts itself
  static constexpr std::size_t MaxRowBytes = 32767;

  // The row with its length field. Values must match the fields' kinds and strings fit
  // MaxStringBytes; the caller checks the result against MaxRowBytes before writing it.
  static std::vector<std::uint8_t> EncodeRow(std::span<const FieldDef> fields, std::span<const FieldValue> values);
  // The row count, then the rows as EncodeRow gives them.
  static std::vector<std::uint8_t> EncodeTable(std::span<const std::vector<std::uint8_t>> rows);
};

}  // namespace config
