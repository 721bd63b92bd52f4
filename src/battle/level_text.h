#pragma once
// The level table's comma lists ("2,8,0", "0,2", "1,3"), read as decimal integers.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace battle {

// Nothing when a part is empty or not a whole decimal number (blanks around a part are
// allowed); an empty text is an empty list.
std::optional<std::vector<int>> ParseIntList(std::string_view text);
// The same into `values`, replaced, false for nothing: its memory is kept, so a caller that
// reads the list at every spawn allocates only the first time.
bool ParseIntList(std::string_view text, std::vector<int>& values);
// A list of exactly two numbers ("0,2"), read without allocating; nothing otherwise.
std::optional<std::pair<int, int>> ParseIntPair(std::string_view text);

}  // namespace battle
