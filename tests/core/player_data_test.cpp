/*
 * Pins down how player values are written to the preference store and read back. Doubles and time
 * stamps are kept as text, so the tests check the exact text as well as the value that returns
 * from it. Text that cannot be read must give the caller's default and log an error naming the
 * key. Some tests relaunch the session between write and read to show that the values really come
 * from the store.
 */
#include "core/player_data.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/prefs.h"
#include "support/case_name.h"
#include "support/comma_locale.h"
#include "support/session_fixture.h"

namespace {

using core::PlayerData;
using platform::LogLevel;

struct DoubleText {
  const char* name;
  double value;
  const char* text;
};
// GoogleTest finds this overload by argument type and uses it to print a parameter; otherwise it
// would fall back to dumping the struct's bytes.
void PrintTo(const DoubleText& c, std::ostream* os) { *os << c.text; }

class DoubleEncoding : public ::testing::TestWithParam<DoubleText> {};

TEST_P(DoubleEncoding, WritesGeneralFormatWithFifteenDigits) {
  EXPECT_EQ(PlayerData::FormatDouble(GetParam().value), GetParam().text);
}

// With 15 significant digits, exponent form starts when the decimal exponent reaches 15 or falls
// below -4. So 123456789012345 (exponent 14) and 0.0001 (exponent -4) stay in full, while 1e15 and
// 0.00001 switch. The exponent carries a sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleEncoding,
    ::testing::Values(DoubleText{"Whole", 1000, "1000"}, DoubleText{"Zero", 0, "0"},
                      DoubleText{"Negative", -2.5, "-2.5"}, DoubleText{"RoundedToFifteenDigits", 0.1 + 0.2, "0.3"},
                      DoubleText{"HugeInExponentForm", 1.5e20, "1.5E+20"},
                      DoubleText{"TenToTheFifteenInExponentForm", 1e15, "1E+15"},
                      DoubleText{"FifteenDigitsInFull", 123456789012345, "123456789012345"},
                      DoubleText{"NineteenDigitsRounded", 1234567890123456789.0, "1.23456789012346E+18"},
                      DoubleText{"SmallInFull", 0.0001, "0.0001"}, DoubleText{"TinyInExponentForm", 0.00001, "1E-05"}),
    testing_support::CaseName{});

class PlayerDataStore : public testing_support::SessionFixture {};

TEST_F(PlayerDataStore, GoldAboveTenToTheFifteenRoundTripsInExponentForm) {
  PlayerData::SetDouble("Item_gold", 1234567890123456789.0);
  // Digits past the fifteenth are rounded away: 1.234567890123456789 becomes 1.23456789012346. The
  // read below therefore expects the rounded number, not the one that was set.
  EXPECT_EQ(engine->GetPrefs().GetString("Item_gold"), "1.23456789012346E+18");
  Relaunch();
  EXPECT_EQ(PlayerData::GetDouble("Item_gold", 1000), 1.23456789012346E+18);
}

TEST_F(PlayerDataStore, TheDecimalSeparatorDoesNotFollowTheLocale) {
  std::string stored;
  double read = 0;
  {
    testing_support::CommaDecimalLocale german;
    // Without this check the test could pass under an ordinary locale and prove nothing about
    // commas.
    ASSERT_EQ(german.Error(), "");
    PlayerData::SetDouble("k", 2.5);
    stored = engine->GetPrefs().GetString("k");
    // Writing and reading both happen while the comma locale object is alive; the results are kept
    // in outer variables and compared after the block.
    read = PlayerData::GetDouble("k", 0);
  }
  EXPECT_EQ(stored, "2.5");
  EXPECT_EQ(read, 2.5);
}

TEST_F(PlayerDataStore, AnAbsentDoubleReadsAsItsDefaultThroughItsText) {
  EXPECT_EQ(PlayerData::GetDouble("missing", 1000), 1000);
  // The sum is 0.30000000000000004 as a double; written with 15 digits it is "0.3", which reads
  // back as exactly 0.3.
  EXPECT_EQ(PlayerData::GetDouble("missing", 0.1 + 0.2), 0.3);  // rounded by the text form
  EXPECT_FALSE(PlayerData::HasKey("missing"));
  EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
}

struct BadText {
  const char* name;
  const char* text;
};

// WithParamInterface adds GetParam without bringing in a second Test base, so the case can share
// the session fixture.
class UnparsableDouble : public PlayerDataStore, public ::testing::WithParamInterface<BadText> {};

TEST_P(UnparsableDouble, ReadsAsTheDefaultWithOneErrorNamingTheKey) {
  PlayerData::SetString("Item_gold", GetParam().text);
  EXPECT_EQ(PlayerData::GetDouble("Item_gold", 1000), 1000);
  ASSERT_EQ(log.CountOf(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Item_gold'"));
}

// A number must use up the whole text, so "12abc" is not read as 12 and "1,5" is not read as 1.
// The spellings of not-a-number and infinity are refused too, and 1e999 lies beyond the largest
// double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(Texts, UnparsableDouble,
                         ::testing::Values(BadText{"Letters", "abc"}, BadText{"Empty", ""},
                                           BadText{"TrailingLetters", "12abc"}, BadText{"CommaDecimal", "1,5"},
                                           BadText{"DoubleSign", "--3"}, BadText{"NotANumber", "nan"},
                                           BadText{"Infinite", "inf"}, BadText{"NegativeInfinite", "-inf"},
                                           BadText{"PastTheDoubleRange", "1e999"}),
                         testing_support::CaseName{});

TEST_F(PlayerDataStore, ADoubleKeyStoredAsAnIntReadsAsTheDefaultWithAnError) {
  // The entry exists but has the wrong type, which is an error, unlike an absent key, which gives
  // the default silently.
  PlayerData::SetInt("Item_gold", 5000);
  EXPECT_EQ(PlayerData::GetDouble("Item_gold", 1000), 1000);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Item_gold'"));
}

TEST_F(PlayerDataStore, HandWrittenNumbersWithBlanksOrAPlusSignParse) {
  PlayerData::SetString("a", " 5000 ");
  // The sign and exponent are both honoured: 2.5 times 1000 is 2500.
  PlayerData::SetString("b", "+2.5E+3");
  EXPECT_EQ(PlayerData::GetDouble("a", 0), 5000);
  EXPECT_EQ(PlayerData::GetDouble("b", 0), 2500);
}

TEST_F(PlayerDataStore, TimeStampsAreTicksAsDecimalText) {
  PlayerData::SetTimeStamp("OnGamePauseTime", testing_support::FixedStartTicks);
  EXPECT_EQ(engine->GetPrefs().GetString("OnGamePauseTime"), "639028224000000000");
  EXPECT_EQ(PlayerData::GetTimeStamp("OnGamePauseTime", 0), testing_support::FixedStartTicks);
  PlayerData::DeleteKey("OnGamePauseTime");
  EXPECT_EQ(PlayerData::GetTimeStamp("OnGamePauseTime", 42), 42);
}

TEST_F(PlayerDataStore, AnUnparsableTimeStampReadsAsTheDefaultWithOneError) {
  PlayerData::SetString("LeaveMergeSceneTime", "yesterday");
  EXPECT_EQ(PlayerData::GetTimeStamp("LeaveMergeSceneTime", 7), 7);
  ASSERT_EQ(log.CountOf(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'LeaveMergeSceneTime'"));
}

TEST_F(PlayerDataStore, ATimeStampOutsideTheClocksRangeReadsAsTheDefaultWithOneError) {
  // All three texts fit a signed 64-bit integer, so it is a range check that refuses them, not a
  // failed parse.
  for (const char* text : {"-1", "9223372036854775807", "3155378976000000000"}) {
    // A fresh capture on each pass keeps the errors of earlier texts out of this count.
    testing_support::LogCapture one;
    PlayerData::SetString("OnGamePauseTime", text);
    EXPECT_EQ(PlayerData::GetTimeStamp("OnGamePauseTime", 7), 7) << text;
    EXPECT_EQ(one.CountOf(LogLevel::Error), 1u) << text;
    EXPECT_TRUE(one.Contains(LogLevel::Error, "'OnGamePauseTime'")) << text;
  }
}

TEST_F(PlayerDataStore, IntsAndStringsUseTheirDefaultsWhenAbsent) {
  EXPECT_EQ(PlayerData::GetInt("CurLevel", 1), 1);
  EXPECT_EQ(PlayerData::GetString("GunBoxData"), "");
  EXPECT_EQ(PlayerData::GetString("GunBoxData", "x"), "x");
  PlayerData::SetInt("CurLevel", 4);
  PlayerData::SetString("GunBoxData", "3|4");
  Relaunch();
  EXPECT_EQ(PlayerData::GetInt("CurLevel", 1), 4);
  EXPECT_EQ(PlayerData::GetString("GunBoxData"), "3|4");
}

}  // namespace
