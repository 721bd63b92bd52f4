#pragma once
// Rows of the level table the game can build but a player cannot play as meant: a level
// with no enemy (its finish then stands at the level's end) or no ammunition box.
#include <string>
#include <vector>

#include "config/table_catalog.h"

namespace muzzle_tables {

// One line per finding, naming the row's ID and the columns; empty for other tables.
std::vector<std::string> LevelWarnings(const config::TableInfo& table,
                                       const std::vector<std::vector<config::FieldValue>>& rows);

}  // namespace muzzle_tables
