#pragma once
// Clears the log on construction so a test sees only what it caused.
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace testing_support {

class LogCapture {
 public:
  LogCapture() { platform::Log::Clear(); }
  ~LogCapture() { platform::Log::Clear(); }

  std::vector<std::string> Lines(platform::LogLevel level) const;
  bool Contains(platform::LogLevel level, std::string_view fragment) const;
  std::size_t CountOf(platform::LogLevel level) const { return Lines(level).size(); }
};

}  // namespace testing_support
