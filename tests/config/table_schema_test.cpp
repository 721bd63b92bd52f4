// The fifteen tables' columns are pinned by tests/config/table_schemas.txt: a column renamed,
// retyped, moved, added or dropped in the code or in a designer CSV fails here first, not
// in a player's shipped file.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/table_catalog.h"

namespace {

using Columns = std::vector<std::string>;  // "NAME TYPE", in file order

std::map<std::string, Columns> PinnedListing() {
  std::ifstream in(std::string(MUZZLE_TEST_SOURCE_DIR) + "/tests/config/table_schemas.txt");
  std::map<std::string, Columns> tables;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string table, column, type;
    words >> table >> column >> type;
    tables[table].push_back(column + " " + type);
  }
  return tables;
}

std::string ListedType(config::FieldKind kind) {
  return kind == config::FieldKind::Decimal ? "decimal" : std::string(config::FieldKindName(kind));
}

TEST(TableSchemas, TheCodeReadsExactlyThePinnedColumns) {
  const auto pinned = PinnedListing();
  ASSERT_EQ(pinned.size(), 15u) << "the listing could not be read, or lost a table";
  std::map<std::string, Columns> code;
  for (const auto& table : config::AllTables())
    for (const auto& field : table.fields)
      code[std::string(table.name)].push_back(std::string(field.name) + " " + ListedType(field.kind));
  EXPECT_EQ(code, pinned);
}

TEST(TableSchemas, EveryDesignerCsvHeadsItsColumnsInThePinnedOrder) {
  for (const auto& [table, columns] : PinnedListing()) {
    std::ifstream csv(std::string(MUZZLE_TEST_SOURCE_DIR) + "/data/tables/" + table + ".csv");
    std::string header;
    ASSERT_TRUE(std::getline(csv, header)) << table << ".csv is missing";
    if (!header.empty() && header.back() == '\r') header.pop_back();
    std::string expected;
    for (const std::string& column : columns)
      expected += (expected.empty() ? "" : ",") + column.substr(0, column.find(' '));
    EXPECT_EQ(header, expected) << table;
  }
}

}  // namespace
