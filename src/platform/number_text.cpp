/*
 * Converts doubles to and from decimal text through two sets of functions: the `portable` ones,
 * built on strtod and snprintf, and the outer ones, which call std::from_chars and std::to_chars
 * when the feature macro announces them and `portable` otherwise. Portable reading walks the
 * grammar by hand and hands strtod only the characters it has accepted. Portable writing without a
 * precision searches for the fewest digits that strtod turns back into the same double, then lays
 * them out as fixed or scientific text; with a precision, snprintf formats the value directly.
 * Finished text reaches the caller's buffer in a single copy, so a buffer that is too small is
 * left untouched.
 */
#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <version>

namespace platform {

namespace portable {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `word` must be lower case, since only the text is folded. Text that ends before the word does is
// a mismatch, while text after the word is ignored, so "INFx" matches "inf".
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
  for (; *word; ++p, ++word) {
    if (p == last) return false;
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *word) return false;
  }
  return true;
}

// strtod reads the digits exactly (correctly rounded in glibc and musl); the text it gets has
// already been checked, so its own leniencies (blanks, '+', hex) never come into play.
double ReadChecked(const char* first, const char* last) {
  char small[128];
  std::string large;
  const char* text = small;
  const auto n = static_cast<std::size_t>(last - first);
  // strtod needs a terminator, which the caller's range need not have. The strict comparison
  // leaves room for it: 127 characters still fit in `small`, 128 go to the string.
  if (n < sizeof small) {
    std::memcpy(small, first, n);
    small[n] = '\0';
  } else {
    large.assign(first, last);
    text = large.c_str();
  }
  return std::strtod(text, nullptr);
}

struct Decimal {
  char digits[20];  // significant digits, no leading or trailing zeros, at most 17
  int count = 0;
  int exponent = 0;  // value = d.ddd x 10^exponent
};

// Reads "d.ddde+XX" as printf's %e writes it.
Decimal FromExponentText(const char* text) {
  Decimal d;
  const char* p = text;
  // The point is skipped and the digits are packed together: "1.500e+02" gives 1500, cut to 15
  // below, with exponent 2. At least one digit stays.
  for (; *p && *p != 'e'; ++p)
    if (IsDigit(*p)) d.digits[d.count++] = *p;
  d.exponent = std::atoi(p + 1);
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

// Rebuilds the number as text and compares the doubles exactly. A single digit gives a form such
// as "5.e-324", which strtod accepts; a candidate that overflows reads as infinity and so never
// equals a finite value.
bool ReadsBackAs(const Decimal& d, double value) {
  char text[48];
  int n = 0;
  text[n++] = d.digits[0];
  text[n++] = '.';
  for (int i = 1; i < d.count; ++i) text[n++] = d.digits[i];
  n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "e%d", d.exponent);
  return std::strtod(text, nullptr) == value;
}

// The neighbour one unit up or down in the last of `count` digits.
Decimal Step(Decimal d, int count, int delta) {
  while (d.count < count) d.digits[d.count++] = '0';
  // The padding puts the step at the last of `count` places, not at the last digit kept: 1.5 with
  // a count of 3 is 1.50 and steps up to 1.51.
  int i = count - 1;
  if (delta > 0) {
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    // Nines all the way carry into a new leading digit: 9.99 becomes 1.00 with the exponent one
    // higher.
    if (i < 0) {
      d.digits[0] = '1';
      std::fill(d.digits + 1, d.digits + count, '0');
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  } else {
    while (i >= 0 && d.digits[i] == '0') d.digits[i--] = '9';
    // The first digit of a positive number is not '0', so the borrow has stopped at a valid index.
    --d.digits[i];
    // For example 1.00 becomes 0.99 after the borrow, then 9.99 with the exponent one lower, which
    // is 0.999.
    if (d.digits[0] == '0') {  // 10..0 stepped down to 9..9, one place lower
      std::memmove(d.digits, d.digits + 1, static_cast<std::size_t>(count - 1));
      d.digits[count - 1] = '9';
      --d.exponent;
    }
  }
  d.count = count;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

// The fewest significant digits that read back as `value` (finite, positive), the closest
// such when several do.
Decimal Shortest(double value) {
  char text[48];
  // Seventeen significant digits are enough to tell any two IEEE doubles apart, so the search
  // needs to go no further. 0.1 is done in the first round with "1e-01", while a third takes 16
  // digits.
  for (int precision = 1; precision <= 17; ++precision) {
    // %e counts the digits after the point, hence one less than the significant digits wanted.
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    const Decimal nearest = FromExponentText(text);
    if (ReadsBackAs(nearest, value)) return nearest;
    // Just above a power of two the gap below is half the gap above, so the nearest
    // candidate can fall outside while its neighbour on the other side reads back.
    for (int delta : {1, -1}) {
      // `nearest` has lost its trailing zeros, so the round's precision is passed along to make
      // the step the right size.
      const Decimal other = Step(nearest, precision, delta);
      if (ReadsBackAs(other, value)) return other;
    }
  }
  std::snprintf(text, sizeof text, "%.16e", value);
  return FromExponentText(text);
}

// Clamped because a negative count would turn into a huge size_t.
void Put(std::string& out, char c, int times) { out.append(static_cast<std::size_t>(std::max(times, 0)), c); }

// Lays out the digits without a sign. Digits 125 with exponent 1 give "12.5", and digit 5 with
// exponent -3 gives "0.005", with two zeros put after the point.
std::string LayFixed(const Decimal& d, double value) {
  std::string out;
  if (d.exponent >= d.count - 1) {
    // A whole number is written with all its digits exactly, not padded with zeros; it has
    // as many digits either way.
    char whole[400];
    // The largest double has 309 digits before the point, so the buffer holds any finite value.
    // 2^60 comes out as 1152921504606846976, although its shortest digits end at ...6847.
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
    out = whole;
  } else if (d.exponent < 0) {
    out = "0.";
    Put(out, '0', -d.exponent - 1);
    out.append(d.digits, static_cast<std::size_t>(d.count));
  } else {
    out.assign(d.digits, static_cast<std::size_t>(d.exponent + 1));
    out += '.';
    out.append(d.digits + d.exponent + 1, static_cast<std::size_t>(d.count - d.exponent - 1));
  }
  return out;
}

// Digits 15 with exponent -7 give "1.5e-07"; a single digit gets no point, as in "1e+100". The
// exponent has a sign and at least two digits, as printf writes it.
std::string LayScientific(const Decimal& d) {
  std::string out(1, d.digits[0]);
  if (d.count > 1) {
    out += '.';
    out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return out + exponent;
}

// All or nothing, and no terminator is added: the caller finds the end of the text only through
// the returned pointer.
WriteNumberResult Emit(char* first, char* last, const char* text, std::size_t n) {
  if (static_cast<std::size_t>(last - first) < n) return {last, std::errc::value_too_large};
  std::memcpy(first, text, n);
  return {first + n, std::errc()};
}

// "inf", "-inf", "nan", "-nan" and zero, which every form writes alike; false for the rest.
bool WriteSpecial(char* first, char* last, double value, WriteNumberResult& out) {
  // signbit also sees the sign of a NaN, which a comparison with zero would miss.
  const bool negative = std::signbit(value);
  const char* text = nullptr;
  if (std::isnan(value)) text = negative ? "-nan" : "nan";
  if (std::isinf(value)) text = negative ? "-inf" : "inf";
  if (!text) return false;
  out = Emit(first, last, text, std::strlen(text));
  return true;
}

// `form` is an int so that -1 can stand beside the NumberForm values. Shortest needs a finite
// positive number, so infinities and NaNs leave first, the sign is written here and zero gets its
// digit by hand.
WriteNumberResult WriteShortest(char* first, char* last, double value, int form) {  // form -1: plain
  WriteNumberResult special{};
  if (WriteSpecial(first, last, value, special)) return special;
  // Negative zero keeps its sign and is written "-0" in the plain form.
  std::string text = std::signbit(value) ? "-" : "";
  Decimal d;
  if (value == 0) {
    d.digits[0] = '0';
    d.count = 1;
  } else {
    d = Shortest(std::fabs(value));
  }
  if (form == static_cast<int>(NumberForm::Fixed)) {
    text += LayFixed(d, value);
  } else if (form == static_cast<int>(NumberForm::Scientific)) {
    text += LayScientific(d);
  } else if (form == static_cast<int>(NumberForm::General)) {
    // printf's %g choice with its default precision of six.
    text += d.exponent < -4 || d.exponent >= 6 ? LayScientific(d) : LayFixed(d, value);
  } else {
    // A tie goes to fixed: 10000 and 1e+04 are both five characters, so "10000" is written, but
    // 100000 becomes "1e+05".
    std::string fixed = LayFixed(d, value), scientific = LayScientific(d);
    text += scientific.size() < fixed.size() ? scientific : fixed;
  }
  return Emit(first, last, text.data(), text.size());
}

}  // namespace

// Reads the longest valid start of the range and reports where it stopped: "12abc" gives 12 with
// the pointer at 'a'. `value` is assigned only on success.
ReadNumberResult ReadDouble(const char* first, const char* last, double& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (StartsWithNoCase(p, last, "inf")) {
    // The longer word counts only when complete: "infinite" reads as "inf" and stops after three
    // characters.
    p += StartsWithNoCase(p + 3, last, "inity") ? 8 : 3;
    value = negative ? -HUGE_VAL : HUGE_VAL;
    return {p, std::errc()};
  }
  if (StartsWithNoCase(p, last, "nan")) {
    p += 3;
    // A bracketed tag, as in "nan(abc)", is consumed but has no effect on the value. Without the
    // closing bracket the read ends right after "nan".
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::nan("") : std::nan("");
    return {p, std::errc()};
  }
  // `nonZero` later tells a number too small for a double from a true zero.
  bool anyDigit = false, nonZero = false;
  for (; p != last && IsDigit(*p); ++p) anyDigit = true, nonZero |= *p != '0';
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && IsDigit(*p); ++p) anyDigit = true, nonZero |= *p != '0';
  }
  // One digit on either side of the point is enough, so "5." and ".5" pass while "." and "-" do
  // not. `first` is returned so that a lone sign is not consumed.
  if (!anyDigit) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    // The exponent is tried with a second pointer and taken only if it has a digit: "1e+" reads as
    // 1 and stops at the 'e'.
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  // Starts at `first`, not after the sign, so strtod applies the '-' itself, also to zero.
  const double read = ReadChecked(first, p);
  // "1e999" reads as infinity and "1e-999" as zero with a nonzero digit seen; both are out of
  // range. "0e5" is a plain zero and passes.
  if (std::isinf(read) || (read == 0 && nonZero)) return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc()};
}

WriteNumberResult WriteDouble(char* first, char* last, double value) { return WriteShortest(first, last, value, -1); }

WriteNumberResult WriteDouble(char* first, char* last, double value, NumberForm form) {
  return WriteShortest(first, last, value, static_cast<int>(form));
}

WriteNumberResult WriteDouble(char* first, char* last, double value, NumberForm form, int precision) {
  WriteNumberResult special{};
  if (WriteSpecial(first, last, value, special)) return special;
  const char* pattern = form == NumberForm::Fixed ? "%.*f" : form == NumberForm::Scientific ? "%.*e" : "%.*g";
  char small[128];
  // snprintf returns the full length even when it had to cut the text, so a long result is
  // formatted again at its exact size: 1e300 with %.2f needs 304 characters.
  const int n = std::snprintf(small, sizeof small, pattern, precision, value);
  if (n < 0) return {last, std::errc::value_too_large};
  if (static_cast<std::size_t>(n) < sizeof small) return Emit(first, last, small, static_cast<std::size_t>(n));
  // The extra character is for snprintf's terminator, which is not passed on to Emit.
  std::string large(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(large.data(), large.size(), pattern, precision, value);
  return Emit(first, last, large.data(), static_cast<std::size_t>(n));
}

}  // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
namespace {
// Whatever is neither Fixed nor Scientific counts as general, matching the choice of pattern in
// the portable version.
std::chars_format StdForm(NumberForm form) {
  return form == NumberForm::Fixed        ? std::chars_format::fixed
         : form == NumberForm::Scientific ? std::chars_format::scientific
                                          : std::chars_format::general;
}
}  // namespace

ReadNumberResult ReadDouble(const char* first, const char* last, double& value) {
  auto [ptr, ec] = std::from_chars(first, last, value);
  return {ptr, ec};
}
WriteNumberResult WriteDouble(char* first, char* last, double value) {
  auto [ptr, ec] = std::to_chars(first, last, value);
  return {ptr, ec};
}
WriteNumberResult WriteDouble(char* first, char* last, double value, NumberForm form) {
  auto [ptr, ec] = std::to_chars(first, last, value, StdForm(form));
  return {ptr, ec};
}
WriteNumberResult WriteDouble(char* first, char* last, double value, NumberForm form, int precision) {
  auto [ptr, ec] = std::to_chars(first, last, value, StdForm(form), precision);
  return {ptr, ec};
}
#else
// Same signatures as the branch above, so callers need not know which one was built.
ReadNumberResult ReadDouble(const char* first, const char* last, double& value) {
  return portable::ReadDouble(first, last, value);
}
WriteNumberResult WriteDouble(char* first, char* last, double value) {
  return portable::WriteDouble(first, last, value);
}
WriteNumberResult WriteDouble(char* first, char* last, double value, NumberForm form) {
  return portable::WriteDouble(first, last, value, form);
}
WriteNumberResult WriteDouble(char* first, char* last, double value, NumberForm form, int precision) {
  return portable::WriteDouble(first, last, value, form, precision);
}
#endif

}  // namespace platform
