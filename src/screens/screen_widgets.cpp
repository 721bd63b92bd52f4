/*
 * Formats numbers to seven significant digits: 1234567.8 becomes 1234568.
 */
#include "screens/screen_widgets.h"

#include <cstdio>

namespace screens {

std::string ShortDecimal(double value) {
  char out[32];
  std::snprintf(out, sizeof out, "%.7g", value);
  return out;
}

}  // namespace screens
