#pragma once
// Typed readers of the publisher's cloud attributes.
#include <string>
#include <string_view>

namespace publisher {

class CloudHelper {
 public:
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  // The default when the value is not an integer.
  static int GetInt(std::string_view key, int defaultValue);
  // GetInt with the default as 1 or 0, compared with 1.
  static bool GetBool(std::string_view key, bool defaultValue);
};

}  // namespace publisher
