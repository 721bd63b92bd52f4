#pragma once
// The level table's comma lists ("2,8,0", "0,2", "1,3"), read as decimal integers.
#include <optional>
#include <string_view>
#include <vector>

namespace battle {

// Nothing when a part is empty or not a whole decimal number (blanks around a part are
// allowed); an empty text is an empty list.
std::optional<std::vector<int>> ParseIntList(std::string_view text);

}  // namespace battle
