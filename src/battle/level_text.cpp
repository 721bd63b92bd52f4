/*
 * Splits a comma list into integers without copying the text. ReadParts does the parsing and hands
 * over each number as it goes, so numbers before a bad part have already been taken when it
 * returns false. The public functions differ only in where they put the numbers.
 */
#include "battle/level_text.h"

#include <charconv>

namespace battle {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Hands each number of the list to `take` in order; false at the first part that is no
// number. An empty text holds none.
template <class Take>
bool ReadParts(std::string_view text, Take&& take) {
  if (Trim(text).empty()) return true;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part =
        Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    int value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars reads "3x" as 3 and stops at the x, so the end must be checked too. A trailing
    // comma, as in "1,", leaves an empty part and fails here.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return false;
    take(value);
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}
}  // namespace

bool ParseIntList(std::string_view text, std::vector<int>& values) {
  values.clear();
  return ReadParts(text, [&values](int v) { values.push_back(v); });
}

std::optional<std::vector<int>> ParseIntList(std::string_view text) {
  std::vector<int> values;
  if (!ParseIntList(text, values)) return std::nullopt;
  return values;
}

std::optional<std::pair<int, int>> ParseIntPair(std::string_view text) {
  int values[2] = {};
  int count = 0;
  if (!ReadParts(text,
                 [&](int v) {
                   // Counts past two without storing, so "1,2,3" is refused and the array is not
                   // overrun.
                   if (count < 2) values[count] = v;
                   ++count;
                 }) ||
      count != 2)
    return std::nullopt;
  return std::pair{values[0], values[1]};
}

}  // namespace battle
