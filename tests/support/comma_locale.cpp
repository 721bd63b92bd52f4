#include "support/comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// glibc keeps the parsed LOCPATH of a locale it loaded for the rest of the process; the
// leak checker is told so here, where the only LOCPATH user lives.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace testing_support {

namespace {
constexpr const char* Name = "de_DE";
}

CommaDecimalLocale::CommaDecimalLocale() : previousC_(std::setlocale(LC_ALL, nullptr)) {
  // ISO-8859-1 compiles in well under a second; the decimal point is all these tests need.
  const std::string command =
      "localedef -i de_DE -f ISO-8859-1 '" + (folder_.Path() / Name).string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    error_ = "localedef could not make de_DE (is the package locales installed?)";
    return;
  }
  if (const char* old = std::getenv("LOCPATH")) {
    hadLocPath_ = true;
    previousLocPath_ = old;
  }
  setenv("LOCPATH", folder_.Path().c_str(), 1);
  if (!std::setlocale(LC_ALL, Name)) {
    error_ = "setlocale refused the locale made in " + folder_.Path().string();
    return;
  }
  if (std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
    error_ = std::string("the made locale's decimal point is \"") + std::localeconv()->decimal_point + "\"";
    return;
  }
  try {
    previousGlobal_ = std::locale::global(std::locale(Name));
  } catch (const std::runtime_error& e) {
    error_ = std::string("the C++ library refused the locale: ") + e.what();
  }
}

CommaDecimalLocale::~CommaDecimalLocale() {
  std::locale::global(previousGlobal_);
  std::setlocale(LC_ALL, previousC_.c_str());
  if (hadLocPath_) {
    setenv("LOCPATH", previousLocPath_.c_str(), 1);
  } else {
    unsetenv("LOCPATH");
  }
}

}  // namespace testing_support
