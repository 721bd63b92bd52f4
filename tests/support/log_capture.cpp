/*
 * Reads the shared platform log afresh on each query, so a result covers what was logged since the
 * last clear and is still held there.
 */
#include "support/log_capture.h"

namespace testing_support {

std::vector<std::string> LogCapture::Lines(platform::LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& e : platform::Log::Last(platform::Log::Count()))
    if (e.level == level) out.push_back(e.message);
  return out;
}

bool LogCapture::Contains(platform::LogLevel level, std::string_view fragment) const {
  for (const auto& line : Lines(level))
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace testing_support
