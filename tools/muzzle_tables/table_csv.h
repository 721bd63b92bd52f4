#pragma once
// Conversion between a table's CSV source and its binary form, checked cell by cell.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/table_catalog.h"

namespace muzzle_tables {

// The binary table, or nothing with `error` set to "FILE:LINE: column N (NAME): why".
std::optional<std::vector<std::uint8_t>> CompileCsv(const config::TableInfo& table, std::string_view csv,
                                                    const std::string& fileName, std::string& error);

// The CSV that CompileCsv turns back into the same rows: the header, then one line per row.
std::string RowsToCsv(const config::TableInfo& table, const std::vector<std::vector<config::FieldValue>>& rows);

}  // namespace muzzle_tables
