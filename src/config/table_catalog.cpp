/*
 * Lists every table with its columns and a function that reads it, built from MUZZLE_TABLES in
 * that order.
 */
#include "config/table_catalog.h"

#include <array>

#include "config/models.h"

namespace config {
namespace {

// Loads through the game's own table class, then copies the values, so the result outlives the
// local table.
template <class Impl>
std::vector<std::vector<FieldValue>> ReadRowsOf(const TableLoader& loader) {
  Impl table(loader);
  std::vector<std::vector<FieldValue>> rows;
  for (const auto& row : table.GetAllElement()) rows.push_back(row.Values());
  return rows;
}

#define MUZZLE_TABLE_INFO(Table) TableInfo{Table::data_file, Table::Fields, &ReadRowsOf<Table##ModelImpl>},
const std::array Tables = {MUZZLE_TABLES(MUZZLE_TABLE_INFO)};
#undef MUZZLE_TABLE_INFO

}  // namespace

std::span<const TableInfo> AllTables() { return Tables; }

// The match is exact and case-sensitive.
const TableInfo* FindTable(std::string_view name) {
  for (const auto& table : Tables)
    if (table.name == name) return &table;
  return nullptr;
}

}  // namespace config
