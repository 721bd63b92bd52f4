/*
 * Checks how amounts of gold become short text, how decimal text becomes a number again, and how a
 * number of seconds is shown as a duration. Most tests walk a table of inputs and expected
 * results; the whole amounts from 1000 to 99,999 are instead compared with a second calculation in
 * integers. The parsing tests also capture the log, because text that is not a number must read as
 * zero and leave an error. One of them runs under a locale with a decimal comma, which must change
 * neither parsing nor display.
 */
#include "core/custom_tools.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/game_tools.h"
#include "support/comma_locale.h"
#include "support/log_capture.h"

namespace {

using core::CustomTools;
using core::GameTools;
using platform::LogLevel;

struct GoldCase {
  double amount;
  const char* text;
};

// The unit and the number of decimals are chosen before rounding, so a value may round up to the
// next width: 9999 is 9.999K and shows as 10.00K, and 99999 as 100.0K. From 100 of a unit upwards
// the decimals are cut off, so 999999 stays 999K and does not become 1000K. Below 1000 the amount
// is rounded to a whole number, and -0.3 gives 0 without a minus sign.
TEST(CustomTools, GoldToStringAbbreviatesThousands) {
  const GoldCase cases[] = {
      {0, "0"},
      {999, "999"},
      {999.6, "1000"},
      {0.5, "1"},
      {12.4, "12"},
      {-0.3, "0"},
      {1000, "1.00K"},
      {1234, "1.23K"},
      {12345, "12.3K"},
      {123456, "123K"},
      {999999, "999K"},
      {999999.99, "999K"},
      {123999.9, "123K"},
      {9999, "10.00K"},
      {99999, "100.0K"},
      {2500000, "2.50M"},
      {1e9, "1.00B"},
      {1e12, "1.00T"},
      {1e15, "1.00aa"},
      {1.5e18, "1.50ab"},
      {1e90, "1.00az"},
      {1e93, "1.00ba"},
      {1e168, "1.00bz"},
      {1e171, "1.00ca"},
      {1e180, "1.00cd"},
      {9.99e182, "999cd"},
      // Halves round away from zero on the digits the amount reads as, not on its binary quotient.
      {1005, "1.01K"},
      {1265, "1.27K"},
      {1995, "2.00K"},
      {10050, "10.1K"},
      {10049, "10.0K"},
      {99950, "100.0K"},
      {2.675e6, "2.68M"},
      {1.005e15, "1.01aa"},
      // Three digits are truncated, with no nudge that could carry a digit.
      {999999.9999995, "999K"},
      {999e36, "999ah"},
  };
  for (const auto& c : cases) EXPECT_EQ(CustomTools::GoldToString(c.amount), c.text) << c.amount;
}

// Every whole amount from 1000 to 99,999 against integer arithmetic: "0.00" below 10K and
// "0.0" above, halves rounded up.
TEST(CustomTools, EveryWholeThousandsAmountRoundsAsItReads) {
  // Doubles hold these whole amounts exactly, so a mismatch comes from the rounding or the
  // formatting. The loop stops at the first one.
  for (int amount = 1000; amount < 100000; ++amount) {
    const int decimals = amount < 10000 ? 2 : 1;
    const int step = decimals == 2 ? 10 : 100;
    const int unit = decimals == 2 ? 100 : 10;
    // Adding half a step before the integer division rounds halves up: 1005 gives (1005 + 5) / 10
    // = 101, shown as 1.01K, and 10050 gives (10050 + 50) / 100 = 101, shown as 10.1K.
    const int scaled = (amount + step / 2) / step;  // hundredths or tenths of a thousand
    std::string frac = std::to_string(scaled % unit);
    // Restores leading zeros that to_string drops: for 101 hundredths the remainder is 1 and has
    // to read 01.
    frac.insert(0, static_cast<std::size_t>(decimals) - frac.size(), '0');
    const std::string expected = std::to_string(scaled / unit) + "." + frac + "K";
    ASSERT_EQ(CustomTools::GoldToString(amount), expected) << amount;
  }
}

TEST(CustomTools, RoundAmountsShowOneAtEveryUnitUpToTheLast) {
  // 1, 25 and 999 cover the three widths, with two, one and no decimals, at each unit.
  for (int count = 1; count <= CustomTools::MaxUnitCount; ++count) {
    // Parsed, not multiplied: 1e45 * 999 is a double below 999e45 and reads 998.99...
    const std::string power = "e" + std::to_string(3 * count);
    EXPECT_EQ(CustomTools::GoldToString(std::stod("1" + power)), "1.00" + CustomTools::dicUnitAbbreviate.at(count))
        << count;
    EXPECT_EQ(CustomTools::GoldToString(std::stod("25" + power)), "25.0" + CustomTools::dicUnitAbbreviate.at(count))
        << count;
    EXPECT_EQ(CustomTools::GoldToString(std::stod("999" + power)), "999" + CustomTools::dicUnitAbbreviate.at(count))
        << count;
  }
}

TEST(CustomTools, UnitTableRunsFromKToCd) {
  const auto& units = CustomTools::dicUnitAbbreviate;
  ASSERT_EQ(units.size(), 60u);
  EXPECT_EQ(units.begin()->first, 1);
  // The keys are powers of a thousand. Four single letters are followed by aa to az at 5 to 30, ba
  // to bz at 31 to 56 and ca to cd at 57 to 60, which makes the 60 entries.
  const std::pair<int, const char*> expected[] = {{1, "K"},   {2, "M"},   {3, "B"},   {4, "T"},   {5, "aa"}, {6, "ab"},
                                                  {30, "az"}, {31, "ba"}, {56, "bz"}, {57, "ca"}, {60, "cd"}};
  for (auto [key, text] : expected) EXPECT_EQ(units.at(key), text) << key;
}

TEST(CustomTools, AmountsBeyondTheLastUnitUseScientificNotation) {
  EXPECT_EQ(CustomTools::GoldToString(1e183), "1.00e183");
  EXPECT_EQ(CustomTools::GoldToString(2.346e200), "2.35e200");
  // The rounded mantissa would read 10.00, so it becomes 1.00 and the exponent goes up by one.
  EXPECT_EQ(CustomTools::GoldToString(9.999e190), "1.00e191");
  EXPECT_EQ(CustomTools::GoldToString(HUGE_VAL), "inf");  // must not hang dividing by 1000
}

// count is both input and output: two divisions by 1000 raise it from 2 to 4. Below 1000 nothing
// is divided, so the value comes back exactly and count stays as it was.
TEST(CustomTools, UnitConversionAddsTheDivisionsToCount) {
  int count = 2;
  EXPECT_DOUBLE_EQ(CustomTools::UnitConversion(1234567, count), 1.234567);
  EXPECT_EQ(count, 4);
  count = 0;
  EXPECT_EQ(CustomTools::UnitConversion(999.9, count), 999.9);
  EXPECT_EQ(count, 0);
}

TEST(CustomTools, FromatStringAndIntGoThroughGoldToString) {
  EXPECT_EQ(CustomTools::FromatString(2500000), "2.50M");
  EXPECT_EQ(CustomTools::FromatString_Int(1234), "1.23K");
}

TEST(CustomTools, FromatDouble_stringParsesDecimalTextInAnyLocale) {
  // Empty text counts as zero and is not an error. The last entry is 2^53 + 1, which a double
  // cannot hold, so it reads as the even neighbour below.
  const std::pair<const char*, double> cases[] = {
      {"", 0},
      {"0", 0},
      {"1000", 1000},
      {"1.5", 1.5},
      {"-2.25", -2.25},
      {" 42 ", 42},
      {"+7", 7},
      {"1e20", 1e20},
      {"4110000000000000000000", 4.11e21},
      {"9007199254740993", 9007199254740992.0},
  };
  testing_support::LogCapture log;
  testing_support::CommaDecimalLocale german;
  // If the locale could not be set, the checks below would pass without testing anything, so the
  // test stops here.
  ASSERT_EQ(german.Error(), "");
  for (auto [text, value] : cases) EXPECT_EQ(CustomTools::FromatDouble_string(text), value) << text;
  EXPECT_EQ(CustomTools::FromatString(2500000), "2.50M") << "shown amounts keep the point too";
  EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
}

TEST(CustomTools, FromatDouble_stringLogsTextThatIsNotANumberAndReadsZero) {
  for (const char* text : {"abc", "12x", "1,5", "+-3", "nan", "inf", "1e999", "+"}) {
    // A new capture for each text, so a message logged for an earlier one cannot satisfy the
    // check.
    testing_support::LogCapture log;
    EXPECT_EQ(CustomTools::FromatDouble_string(text), 0) << text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("\"") + text + "\" is not a number")) << text;
  }
}

TEST(GameTools, TimeToStringShowsTheTwoLargestParts) {
  // Smaller parts are dropped, not rounded: 86399 is 23h 59m 59s and shows no seconds. A second
  // part of zero is still shown, and zero or negative time gives empty text.
  const std::pair<int, const char*> cases[] = {
      {-5, ""},
      {0, ""},
      {1, "1s"},
      {59, "59s"},
      {60, "1m  0s"},
      {61, "1m  1s"},
      {3599, "59m  59s"},
      {3600, "1h  0m"},
      {3900, "1h  5m"},
      {86399, "23h  59m"},
      {86400, "1d  0h"},
      {90061, "1d  1h"},
      {864000, "10d  0h"},
  };
  for (auto [seconds, text] : cases) EXPECT_EQ(GameTools::TimeToString(seconds), text) << seconds;
}

}  // namespace
