#include "platform/resources.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace platform {

namespace fs = std::filesystem;

Resources::Resources(std::vector<fs::path> overlays) : roots_(std::move(overlays)) {
  for (auto& root : BuiltInRoots()) roots_.push_back(std::move(root));
}

const std::vector<std::string_view>& Resources::KnownExtensions() {
  static const std::vector<std::string_view> extensions = {".bytes", ".json", ".txt", ".png", ".wav", ".ogg", ".ttf"};
  return extensions;
}

std::vector<fs::path> Resources::BuiltInRoots() {
  std::vector<fs::path> roots;
  std::string_view all = MUZZLE_BUILTIN_RESOURCES;
  while (!all.empty()) {
    auto colon = all.find(':');
    roots.emplace_back(std::string(all.substr(0, colon)));
    if (colon == std::string_view::npos) break;
    all.remove_prefix(colon + 1);
  }
  return roots;
}

std::optional<fs::path> Resources::Find(std::string_view path) const {
  // A resource path never climbs out of its root.
  fs::path relative = fs::path(path).lexically_normal();
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
  std::error_code ec;
  for (const auto& root : roots_) {
    for (auto ext : KnownExtensions()) {
      fs::path candidate = root / relative;
      candidate += ext;
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    if (relative.has_extension() && fs::is_regular_file(root / relative, ec)) return root / relative;
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) const {
  auto file = Find(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto file = Find(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    Log::Error("resource " + std::string(path) + " is not valid JSON");
    return std::nullopt;
  }
  return json;
}

}  // namespace platform
