#pragma once
// What one column of a table is: its name and how its value is stored in the file.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace config {

enum class FieldKind {
  Int,      // signed 32-bit
  Float,    // IEEE-754 single precision
  String,   // length-prefixed UTF-8 text
  Decimal,  // stored as String; holds an amount as decimal text ("" is 0)
};

struct FieldDef {
  std::string_view name;
  FieldKind kind;
};

// A field's value as read or to be written; Decimal fields hold their text.
using FieldValue = std::variant<std::int32_t, float, std::string>;

std::string_view FieldKindName(FieldKind kind);

}  // namespace config
