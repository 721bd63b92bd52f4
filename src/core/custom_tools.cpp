#include "core/custom_tools.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/log.h"
#include "platform/number_text.h"

namespace core {
namespace {

// 1000^k for every k a finite double can reach, each the double nearest the exact power.
constexpr int PowerCount = 103;

const std::array<double, PowerCount>& PowersOfThousand() {
  static const std::array<double, PowerCount> powers = [] {
    std::array<double, PowerCount> out{};
    for (int k = 0; k < PowerCount; ++k) {
      std::string text = "1e" + std::to_string(3 * k);
      platform::ReadDouble(text.data(), text.data() + text.size(), out[k]);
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
  auto result = platform::WriteDouble(buffer, buffer + sizeof buffer, rounded, platform::NumberForm::Fixed, decimals);
  return std::string(buffer, result.ptr);
}

// The number text of an amount of at least 1000, `count` thousands divided out, worked on the
// amount's shortest decimal digits rather than on the quotient: 1005 / 1000 is 1.00499... in
// binary but reads 1.005, which players round to 1.01. Three integer digits are truncated;
// two or one keep one or two decimals, rounded half away from zero (9.999 gives 10.00).
std::string AbbreviatedDigits(double amount, int count) {
  char buffer[64];
  auto result = platform::WriteDouble(buffer, buffer + sizeof buffer, amount, platform::NumberForm::Scientific);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  int whole = exponent - 3 * count + 1;  // 1 to 3 digits before the point
  const int decimals = whole == 3 ? 0 : 3 - whole;
  const std::size_t kept = static_cast<std::size_t>(whole + decimals);
  if (digits.size() < kept + 1) digits.resize(kept + 1, '0');
  const bool roundUp = decimals > 0 && digits[kept] >= '5';
  digits.resize(kept);
  if (roundUp) {
    std::size_t i = kept;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      ++whole;
    } else {
      ++digits[i - 1];
    }
  }
  if (decimals > 0) digits.insert(static_cast<std::size_t>(whole), 1, '.');
  return digits;
}

// Three significant digits and a plain exponent: "1.23e183".
std::string Scientific(double value) {
  char buffer[64];
  auto result = platform::WriteDouble(buffer, buffer + sizeof buffer, value, platform::NumberForm::Scientific, 2);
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
  auto [end, error] = platform::ReadDouble(digits.data(), digits.data() + digits.size(), value);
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
  const double v = UnitConversion(gold, count);
  if (count == 0) return Fixed(v, 0);
  return AbbreviatedDigits(gold, count) + dicUnitAbbreviate.find(count)->second;
}

}  // namespace core
