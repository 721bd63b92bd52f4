/*
 * Checks the portable number reader and writer by giving the same input to them and to
 * std::from_chars or std::to_chars, then comparing the text, the stopping point, the error code
 * and the exact bits. Reading runs over a table of short texts. Writing runs over a large pool of
 * doubles in the shortest forms and over a small table of cases with a set precision. One test
 * needs no reference: it writes each finite sample and reads it back with the portable pair alone.
 * The writing tests go through two helpers that choose overloads the same way, so a form or
 * precision always means the same call on both sides.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/bit_cast.h"

// The portable conversions are held to the standard library's own results, text for text,
// so a build that must use them (the web build) reads and writes exactly what the native
// build does.
namespace {

using platform::BitCast;
using platform::NumberForm;

// Any form other than Fixed and Scientific maps to general, so a form added to NumberForm needs
// its own branch here or it would be compared with the wrong standard text.
std::chars_format StdForm(NumberForm form) {
  return form == NumberForm::Fixed        ? std::chars_format::fixed
         : form == NumberForm::Scientific ? std::chars_format::scientific
                                          : std::chars_format::general;
}

struct ReadCase {
  // Becomes the end of the test's name, so it must be unique within the table and hold only
  // letters, digits and underscores.
  std::string name;
  std::string text;
};

class NumberTextRead : public testing::TestWithParam<ReadCase> {};

TEST_P(NumberTextRead, ReadsWhatTheStandardLibraryReads) {
  const std::string& text = GetParam().text;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // Both results start from the same odd value because std::from_chars leaves its output alone on
  // failure. For "abc" both must still be -7.25 afterwards, so a reader that stored 0 before
  // failing would be caught.
  double ours = -7.25, theirs = -7.25;
  const auto got = platform::portable::ReadDouble(first, last, ours);
  const auto want = std::from_chars(first, last, theirs);
  // Offsets into the text are compared, so reading too far or too little shows even when the value
  // is right: "1.5abc" must stop after 3 characters, and "1e+" after 1, since an exponent without
  // digits is not part of the number.
  EXPECT_EQ(got.ptr - first, want.ptr - first) << text;
  EXPECT_EQ(got.ec, want.ec) << text;
  // A NaN has many bit patterns, so only its being a NaN and its sign are compared, not the
  // payload.
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(ours)) << text;
    EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << text;
  } else {
    // Comparing bits instead of values tells -0 from 0, which == would call equal, and allows no
    // error in the last place.
    EXPECT_EQ(BitCast<std::uint64_t>(ours), BitCast<std::uint64_t>(theirs)) << text << " read as " << ours;
  }
}

// The two halfway cases differ only far behind the point. 9007199254740993 is 2^53 + 1, midway
// between two doubles, and goes to the even one, 9007199254740992. With a trailing ...0001 it lies
// above the midpoint and must become 9007199254740994, so a reader may not drop late digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberTextRead,
    testing::Values(ReadCase{"Integer", "42"}, ReadCase{"NegativeZero", "-0"}, ReadCase{"Tenth", "0.1"},
                    ReadCase{"PointFirst", ".5"}, ReadCase{"PointLast", "5."}, ReadCase{"PointAlone", "."},
                    ReadCase{"MinusAlone", "-"}, ReadCase{"Empty", ""}, ReadCase{"LeadingBlank", " 1"},
                    ReadCase{"LeadingPlus", "+1"}, ReadCase{"HexReadsOnlyTheZero", "0x1p3"},
                    ReadCase{"ExponentWithoutDigits", "1e"}, ReadCase{"ExponentSignWithoutDigits", "1e+"},
                    ReadCase{"CapitalExponent", "1.5E+20"}, ReadCase{"NegativeExponent", "-2.5e-3"},
                    ReadCase{"TrailingText", "1.5abc"}, ReadCase{"Largest", "1.7976931348623157e308"},
                    ReadCase{"Overflow", "1e309"}, ReadCase{"NegativeOverflow", "-1e400"},
                    ReadCase{"Underflow", "1e-400"}, ReadCase{"SmallestSubnormal", "4.9e-324"},
                    ReadCase{"Subnormal", "1e-310"}, ReadCase{"SmallestNormal", "2.2250738585072014e-308"},
                    ReadCase{"ZeroWithHugeExponent", "0e999"}, ReadCase{"HalfwayRoundsToEven", "9007199254740993"},
                    ReadCase{"JustAboveHalfway", "9007199254740993.0000000000000000001"},
                    ReadCase{"ExactTenthExpansion", "0.1000000000000000055511151231257827021181583404541015625"},
                    ReadCase{"ManyDigits", "123456789012345678901234567890123456789012345678901234567890e-30"},
                    ReadCase{"DesignerAmount", "1500000000000000000000"}, ReadCase{"Infinity", "inf"},
                    ReadCase{"LongInfinity", "-Infinity"}, ReadCase{"InfinityPrefix", "infinit"},
                    ReadCase{"NotANumber", "nan"}, ReadCase{"NotANumberWithPayload", "nan(123)"},
                    ReadCase{"NotANumberUnclosed", "nan(12"}, ReadCase{"Letters", "abc"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// Doubles that stress the shortest form: powers of two and ten, the ends of the range, and a
// fixed-seed sample of every bit pattern.
std::vector<double> Samples() {
  // The list includes both zeros, both infinities and a NaN, so a test that needs finite values
  // has to filter them out itself.
  std::vector<double> out = {0.0,
                             -0.0,
                             1.0,
                             0.1,
                             0.3,
                             1.0 / 3,
                             5e-324,
                             2.2250738585072014e-308,
                             1.7976931348623157e308,
                             123456.0,
                             1e21,
                             1e22,
                             1e23,
                             9007199254740993.0,
                             0.000123,
                             1e-5,
                             4.35,
                             9.999,
                             1e15,
                             1e16,
                             123456789012345680.0,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
  // Covers each power of two a double can hold, from the smallest subnormal, 2^-1074, to 2^1023.
  // At a power of two the gap to the next lower double is usually half the gap to the next higher
  // one, a special case for shortest-digit searches.
  for (int e = -1074; e <= 1023; ++e) out.push_back(std::ldexp(1.0, e));
  for (int e = -323; e <= 308; ++e) out.push_back(std::pow(10.0, e));
  // The fixed seed makes a failure repeatable. Both loops below draw from this one generator, so
  // changing the count of the first also changes the amounts drawn by the second.
  std::mt19937_64 random(20261223);
  for (int i = 0; i < 8000; ++i) {
    // Random bits give every exponent the same chance, subnormals included. An exponent of all
    // ones is an infinity or a NaN and is dropped, so slightly fewer than 8000 values may be
    // added.
    const double d = BitCast<double>(random());
    if (std::isfinite(d)) out.push_back(d);
  }
  std::uniform_real_distribution<double> amounts(0, 1e7);
  // Rounds to two decimals, as prices have: 1234.567 becomes 123456.7, then 123457, then 1234.57.
  // Such values have short texts that a writer must find instead of printing 17 digits.
  for (int i = 0; i < 2000; ++i) out.push_back(std::round(amounts(random) * 100) / 100);
  return out;
}

// A negative form selects the overload without a form, and precision is then ignored. A negative
// precision selects the shortest text in the given form.
std::string Portable(double v, int form, int precision = -1) {
  // Room for the longest text the tests ask for: fixed form never goes over to an exponent, so
  // 5e-324 takes 326 characters, "0." followed by 323 zeros and the 5.
  char buffer[1200];
  platform::WriteNumberResult r =
      form < 0        ? platform::portable::WriteDouble(buffer, buffer + sizeof buffer, v)
      : precision < 0 ? platform::portable::WriteDouble(buffer, buffer + sizeof buffer, v, NumberForm(form))
                      : platform::portable::WriteDouble(buffer, buffer + sizeof buffer, v, NumberForm(form), precision);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns a string.
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buffer, r.ptr);
}

// Must choose among its three overloads by the same conditions as Portable, or the two texts would
// answer different questions.
std::string Standard(double v, int form, int precision = -1) {
  char buffer[1200];
  std::to_chars_result r = form < 0 ? std::to_chars(buffer, buffer + sizeof buffer, v)
                           : precision < 0
                               ? std::to_chars(buffer, buffer + sizeof buffer, v, StdForm(NumberForm(form)))
                               : std::to_chars(buffer, buffer + sizeof buffer, v, StdForm(NumberForm(form)), precision);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buffer, r.ptr);
}

TEST(NumberTextWrite, ShortestTextsMatchTheStandardLibraryInEveryForm) {
  int mismatches = 0;
  for (double v : Samples()) {
    // Here -1 stands for no form at all, which is not the same as General: the plain call picks
    // whichever of fixed and scientific is shorter.
    for (int form : {-1, int(NumberForm::Fixed), int(NumberForm::Scientific), int(NumberForm::General)}) {
      const std::string ours = Portable(v, form), theirs = Standard(v, form);
      // The count goes up only when the texts differ, and goes on past 10 while the reports stop
      // there. A broken writer thus gives ten examples and a total instead of tens of thousands of
      // messages.
      if (ours != theirs && ++mismatches <= 10)
        ADD_FAILURE() << "form " << form << " bits " << BitCast<std::uint64_t>(v) << ": " << ours << " != " << theirs;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Also holds the reader to the writer: the text must be consumed to its end and give back the same
// bits, so -0.0 has to keep its sign. ASSERT stops at the first value that fails.
TEST(NumberTextWrite, ShortestTextReadsBackToTheSameBits) {
  for (double v : Samples()) {
    if (!std::isfinite(v)) continue;
    const std::string text = Portable(v, -1);
    double back = 0;
    const auto r = platform::portable::ReadDouble(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc()) << text;
    ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
    ASSERT_EQ(BitCast<std::uint64_t>(back), BitCast<std::uint64_t>(v)) << text;
  }
}

struct PrecisionCase {
  std::string name;
  double value;
  NumberForm form;
  int precision;
};

class NumberTextPrecision : public testing::TestWithParam<PrecisionCase> {};

TEST_P(NumberTextPrecision, WritesWhatTheStandardLibraryWrites) {
  const auto& c = GetParam();
  EXPECT_EQ(Portable(c.value, int(c.form), c.precision), Standard(c.value, int(c.form), c.precision));
}

INSTANTIATE_TEST_SUITE_P(Values, NumberTextPrecision,
                         testing::Values(PrecisionCase{"FixedTwoDecimals", 1234.565, NumberForm::Fixed, 2},
                                         PrecisionCase{"FixedNoDecimals", 2.5, NumberForm::Fixed, 0},
                                         PrecisionCase{"FixedNegativeZero", -0.0, NumberForm::Fixed, 2},
                                         PrecisionCase{"FixedHuge", 1.5e300, NumberForm::Fixed, 1},
                                         PrecisionCase{"ScientificThreeDigits", 1.2345e183, NumberForm::Scientific, 2},
                                         PrecisionCase{"ScientificSmall", 6.02e-23, NumberForm::Scientific, 2},
                                         PrecisionCase{"GeneralFifteenDigits", 0.1 + 0.2, NumberForm::General, 15},
                                         PrecisionCase{"GeneralLargeGoesScientific", 1.5e20, NumberForm::General, 15},
                                         PrecisionCase{"GeneralDropsTrailingZeros", 2.5, NumberForm::General, 15},
                                         PrecisionCase{"GeneralSmall", 0.00001234, NumberForm::General, 15},
                                         PrecisionCase{"InfinityFixed", -std::numeric_limits<double>::infinity(),
                                                       NumberForm::Fixed, 2}),
                         [](const testing::TestParamInfo<PrecisionCase>& info) { return info.param.name; });

TEST(NumberTextWrite, TextThatDoesNotFitIsRefused) {
  char buffer[4];
  // "123456" needs six characters and the buffer has four. The fixed call below needs five for
  // "13.25", so both the shortest and the precise path must check the end of the buffer.
  const auto shortest = platform::portable::WriteDouble(buffer, buffer + sizeof buffer, 123456.0);
  EXPECT_EQ(shortest.ec, std::errc::value_too_large);
  // std::to_chars also returns the end of the buffer when the text does not fit, so callers can
  // treat both results alike.
  EXPECT_EQ(shortest.ptr, buffer + sizeof buffer);
  const auto fixed = platform::portable::WriteDouble(buffer, buffer + sizeof buffer, 13.25, NumberForm::Fixed, 2);
  EXPECT_EQ(fixed.ec, std::errc::value_too_large);
}

TEST(BitCast, ReadsTheSameBitsAsAnotherType) {
  // 1.0 has a zero sign, the biased exponent 1023, which is 0x3FF, and a zero fraction.
  EXPECT_EQ(BitCast<std::uint64_t>(1.0), 0x3FF0000000000000u);
  EXPECT_EQ(BitCast<float>(std::uint32_t{0x40490FDBu}), 3.14159274f);
}

}  // namespace
