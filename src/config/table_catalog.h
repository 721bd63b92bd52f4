#pragma once
// Every table by name, for tools that work on any of them: its columns and a way to read
// it through its own row class.
#include <span>
#include <string_view>
#include <vector>

#include "config/field_def.h"
#include "config/table_loader.h"

namespace config {

struct TableInfo {
  std::string_view name;
  std::span<const FieldDef> fields;
  // The rows as the game reads them, each as its values in column order.
  std::vector<std::vector<FieldValue>> (*ReadRows)(const TableLoader& loader);
};

std::span<const TableInfo> AllTables();
const TableInfo* FindTable(std::string_view name);  // null when there is no such table

}  // namespace config
