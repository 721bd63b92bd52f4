#pragma once
// Amount parsing and display: one parser for every decimal amount in the tables and one
// formatter for every amount the player sees.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class CustomTools {
 public:
  // Unit suffix of an amount divided `count` times by 1000: 1..4 are K, M, B, T, then
  // two letters from "aa" (5) to "cd" (60). There is no key 0 and nothing above 60.
  static const std::map<int, std::string> dicUnitAbbreviate;
  static constexpr int MaxUnitCount = 60;

  // Empty text is 0. Text that is not a finite decimal number logs one error naming it and
  // reads as 0, so one bad cell cannot abort a table read. Independent of the locale.
  static double FromatDouble_string(std::string_view target);
  // The same rule without the log: nothing when the text is not a finite number.
  static std::optional<double> TryParseAmount(std::string_view target);

  static std::string FromatString(double target) { return GoldToString(target); }
  static std::string FromatString_Int(int target) { return FromatString(target); }

  // 999 -> "999", 1234 -> "1.23K", 12345 -> "12.3K", 123456 -> "123K", 1e15 -> "1.00aa".
  // Amounts of 1000^61 and beyond have no unit and are shown as "1.23e183".
  static std::string GoldToString(double gold);

  // Reduces `value` below 1000 by whole thousands, adding the number of divisions to
  // `count`. Divides once by the exact power so round amounts land on 1, not 0.999...
  static double UnitConversion(double value, int& count);
};

}  // namespace core
