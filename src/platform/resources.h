#pragma once
// Resources by path without extension ("Pack/ExcelData/Shop_Gun", "Prefabs/UI/MainUI").
// Each overlay folder is searched first, in the order given, then the built-in folders.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Resources {
 public:
  // Built-in folders come from the build (generated resources, then the checked-in ones).
  explicit Resources(std::vector<std::filesystem::path> overlays = {});

  // The file that a resource path names: the first root holding it with one of the known
  // extensions (tried in the order below), or the exact name when it has an extension.
  std::optional<std::filesystem::path> Find(std::string_view path) const;

  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path) const;
  std::optional<std::string> LoadText(std::string_view path) const;
  // A missing or unparsable JSON file logs one error and reads as nothing.
  std::optional<nlohmann::json> LoadJson(std::string_view path) const;

  const std::vector<std::filesystem::path>& Roots() const { return roots_; }

  static const std::vector<std::string_view>& KnownExtensions();
  static std::vector<std::filesystem::path> BuiltInRoots();

 private:
  std::vector<std::filesystem::path> roots_;
};

}  // namespace platform
