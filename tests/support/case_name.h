#pragma once
// Parameterised suites name each case after the case's own `name`, turned into a test
// identifier ("onto an empty cell: moves" -> "OntoAnEmptyCellMoves"), so that ctest lists
// the same names in every build and a case can be picked with -R. Use it as the last
// argument of INSTANTIATE_TEST_SUITE_P: testing_support::CaseName{}.
#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testing_support {

inline std::string IdentifierOf(std::string_view text) {
  std::string id;
  bool wordStart = true;
  for (char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      wordStart = true;
      continue;
    }
    id += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  return id;
}

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return IdentifierOf(info.param.name);
  }
};

}  // namespace testing_support
