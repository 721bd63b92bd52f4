#pragma once
// A comma-decimal locale ("2,5") made for the test that holds it, so that tests of
// locale-proof number text run on machines that install no such locale: localedef
// compiles German into a temporary folder that LOCPATH points at. While it lives, both the
// C locale and the C++ global locale are German; both are put back when it goes.
#include <locale>
#include <string>

#include "support/temp_dir.h"

namespace testing_support {

class CommaDecimalLocale {
 public:
  CommaDecimalLocale();
  ~CommaDecimalLocale();
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  // Empty when the locale is in force, else what went wrong (for the test's failure).
  const std::string& Error() const { return error_; }

 private:
  TempDir folder_;
  std::string error_;
  std::string previousC_;
  std::locale previousGlobal_;
  bool hadLocPath_ = false;
  std::string previousLocPath_;
};

}  // namespace testing_support
