/*
 * Gives each column kind a readable name, with "?" for a value outside the enum.
 */
#include "config/field_def.h"

namespace config {

std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Decimal: return "string (decimal number)";
  }
  return "?";
}

}  // namespace config
