#pragma once
// Where tables come from: the bytes of a resource path, or nothing when it is missing.
// The game reads through its Resources; tests and the table tool hand in their own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Resources;
}

namespace config {

using TableLoader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& path)>;

// Reads through `resources`, which must outlive the loader.
TableLoader ResourcesLoader(const platform::Resources& resources);

inline constexpr const char* TablePathPrefix = "Pack/ExcelData/";

}  // namespace config
