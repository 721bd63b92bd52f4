#include "core/custom_tools.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/log.h"

namespace core {
namespace {

// 1000^k for every k a finite double can reach, each the double nearest the exact power.
constexpr int PowerCount = 103;

const std::array<double, PowerCount>& PowersOfThousand() {
  static const std::array<double, PowerCount> powers = [] {
    std::array<double, PowerCount> out{};
    for (int k = 0; k < PowerCount; ++k) {
      std::string text = "1e" + std::to_string(3 * k);
      std::from_chars(text.data(), text.data() + text.size(), out[k]);
    }
    return out;
  }();
  return powers;
}

std::map<int, std::string> MakeUnits() {
  std::map<int, std::string> units = {{1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}};
  for (int key = 5; key <= CustomTools::MaxUnitCount; ++key) {
    int pair = key - 5;
    units[key] = std::string{static_cast<char>('a' + pair / 26), static_cast<char>('a' + pair % 26)};
  }
  return units;
}

// Rounds half away from zero, as the display patterns "0", "0.0" and "0.00" do.
std::string Fixed(double value, int decimals) {
  static constexpr double Scale[] = {1.0, 10.0, 100.0};
  double rounded = std::round(value * Scale[decimals]) / Scale[decimals] + 0.0;  // no "-0"
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

// Three significant digits and a plain exponent: "1.23e183".
std::string Scientific(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 2);
  std::string text(buffer, result.ptr);
  if (auto plus = text.find("e+"); plus != std::string::npos) text.erase(plus + 1, 1);
  return text;
}

}  // namespace

const std::map<int, std::string> CustomTools::dicUnitAbbreviate = MakeUnits();

std::optional<double> CustomTools::TryParseAmount(std::string_view target) {
  std::string_view text = target;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return 0.0;
  bool plus = text.front() == '+';
  std::string_view digits = plus ? text.substr(1) : text;
  if (plus && !digits.empty() && digits.front() == '-') return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

double CustomTools::FromatDouble_string(std::string_view target) {
  if (auto value = TryParseAmount(target)) return *value;
  platform::Log::Error("FromatDouble_string: \"" + std::string(target) + "\" is not a number, read as 0");
  return 0;
}

double CustomTools::UnitConversion(double value, int& count) {
  const auto& powers = PowersOfThousand();
  if (!(value >= powers[1])) return value;
  // The largest k with value >= 1000^k.
  int k = static_cast<int>(std::upper_bound(powers.begin(), powers.end(), value) - powers.begin()) - 1;
  count += k;
  return value / powers[k];
}

std::string CustomTools::GoldToString(double gold) {
  if (gold >= PowersOfThousand()[MaxUnitCount + 1]) return Scientific(gold);
  int count = 0;
  double v = UnitConversion(gold, count);
  if (count == 0) return Fixed(v, 0);
  std::string number;
  if (v >= 100) {
    // Truncated, but not below a whole number that the division missed by a rounding error
    // (999e36 / 1e36 is 998.9999999999999).
    number = std::to_string(static_cast<int>(v * (1 + 1e-12)));
  } else {
    number = Fixed(v, v >= 10 ? 1 : 2);
  }
  return number + dicUnitAbbreviate.find(count)->second;
}

}  // namespace core
