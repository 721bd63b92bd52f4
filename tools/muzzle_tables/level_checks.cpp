/*
 * Finds levels that would have no enemy or no ammunition box and returns a warning text for each
 * finding. The columns are looked up by name once; each row is then read by position and its
 * numbers are compared as doubles.
 */
#include "muzzle_tables/level_checks.h"

#include <sstream>

namespace muzzle_tables {

namespace {

int Column(const config::TableInfo& table, std::string_view name) {
  for (std::size_t i = 0; i < table.fields.size(); ++i)
    if (table.fields[i].name == name) return static_cast<int>(i);
  return -1;
}

// Whole and fractional columns both become doubles, so the checks need not know a column's kind.
// Text gives 0.
double Number(const config::FieldValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
  if (const auto* f = std::get_if<float>(&value)) return *f;
  return 0;
}

// Stream output prints a whole 3 as "3", where std::to_string would give "3.000000" for a double.
std::string Text(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

std::vector<std::string> LevelWarnings(const config::TableInfo& table,
                                       const std::vector<std::vector<config::FieldValue>>& rows) {
  std::vector<std::string> warnings;
  if (table.name != "Level_Item") return warnings;
  // The five columns must exist in the table, because their positions are used directly as indexes
  // into each row.
  const int id = Column(table, "ID");
  const int num = Column(table, "EnemyNum");
  const int spacing = Column(table, "EnemyDistance");
  const int length = Column(table, "LevelComplete");
  const int boxes = Column(table, "BulletDistance");
  for (const auto& row : rows) {
    const std::string level = "Level_Item " + Text(Number(row[static_cast<std::size_t>(id)]));
    const double n = Number(row[static_cast<std::size_t>(num)]);
    const double d = Number(row[static_cast<std::size_t>(spacing)]);
    const double l = Number(row[static_cast<std::size_t>(length)]);
    std::string why;
    // Only the first reason that applies is given. With EnemyNum 5, EnemyDistance 10 and
    // LevelComplete 8 the third test reports 8 as shorter than 10; a length of exactly 10 passes.
    if (n <= 0) {
      why = "EnemyNum " + Text(n);
    } else if (d <= 0) {
      why = "EnemyDistance " + Text(d) + " is not positive";
    } else if (l < d) {
      why = "LevelComplete " + Text(l) + " is shorter than EnemyDistance " + Text(d);
    }
    if (!why.empty())
      warnings.push_back(level + " has no enemy (" + why + "); its finish marker stands at the level's end");
    // Checked apart from the enemies, so one level can give two warnings.
    const double b = Number(row[static_cast<std::size_t>(boxes)]);
    if (b <= 0) warnings.push_back(level + " has no ammunition box (BulletDistance " + Text(b) + " is not positive)");
  }
  return warnings;
}

}  // namespace muzzle_tables
