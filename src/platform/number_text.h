#pragma once
// Exact conversions between doubles and decimal text, as std::from_chars and std::to_chars
// make them: what is written reads back to the same double, and reading takes an optional
// '-', digits with an optional point and exponent, "inf", "infinity" or "nan", with no
// leading blanks, no '+' and no hex. The standard library's own routines are used where it
// has them for doubles; `portable` is the fallback for libraries that lack them (the web
// build's), kept built everywhere so the native tests hold it to the standard results.
#include <system_error>

namespace platform {

enum class NumberForm { Fixed, Scientific, General };

struct ReadNumberResult {
  const char* ptr;  // one past the text read; `first` when nothing could be read
  std::errc ec;     // invalid_argument, or result_out_of_range with the value left alone
};

struct WriteNumberResult {
  char* ptr;     // one past the text written; `last` when it did not fit
  std::errc ec;  // value_too_large when it did not fit
};

ReadNumberResult ReadDouble(const char* first, const char* last, double& value);
// The shortest text that reads back exactly, fixed or scientific whichever is shorter.
WriteNumberResult WriteDouble(char* first, char* last, double value);
// The shortest exact text in the given form.
WriteNumberResult WriteDouble(char* first, char* last, double value, NumberForm form);
// As printf's %f, %e and %g with that precision.
WriteNumberResult WriteDouble(char* first, char* last, double value, NumberForm form, int precision);

namespace portable {
ReadNumberResult ReadDouble(const char* first, const char* last, double& value);
WriteNumberResult WriteDouble(char* first, char* last, double value);
WriteNumberResult WriteDouble(char* first, char* last, double value, NumberForm form);
WriteNumberResult WriteDouble(char* first, char* last, double value, NumberForm form, int precision);
}  // namespace portable

}  // namespace platform
