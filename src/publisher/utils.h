#pragma once
// File digests and JSON helpers of the promotion features.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace publisher {

class Utils {
 public:
  // MD5 of the file's bytes as 32 lowercase hexadecimal digits; empty (with one error logged)
  // when the file cannot be read.
  static std::string CalculateMD5Hash(const std::filesystem::path& filePath);
  // The file exists and its MD5 equals `md5` exactly (an empty `md5` matches no file).
  static bool FileExists(const std::filesystem::path& path, std::string_view md5);
  // A JSON array read through a wrapping object {"data": ...}; nothing when the text is not one.
  static std::optional<nlohmann::json> FromJson(std::string_view json);
  // 32 lowercase hexadecimal digits: the only name a cached download may have.
  static bool IsMd5Name(std::string_view name);
};

}  // namespace publisher
