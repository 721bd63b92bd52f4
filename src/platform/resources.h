#pragma once
// Resources by path without extension ("Pack/ExcelData/Shop_Gun", "Prefabs/UI/MainUI").
// Each overlay folder is searched first, in the order given, then the built-in folders.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/text_hash.h"

namespace platform {

class Resources {
 public:
  // The built-in folders are found relative to the running program (BuiltInRoots).
  explicit Resources(std::vector<std::filesystem::path> overlays = {});

  // The file that a resource path names: the first root holding it with one of the known
  // extensions (tried in the order below), or the exact name when it has an extension.
  // A path once found is remembered (the folders do not change under a running game, and
  // every cloned layout node asks again for its sprite); a missing one is looked for anew.
  std::optional<std::filesystem::path> Find(std::string_view path) const;
  // Whether Find finds the file; a path found before is answered without copying a name.
  bool Has(std::string_view path) const;

  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path) const;
  std::optional<std::string> LoadText(std::string_view path) const;
  // A missing or unparsable JSON file logs one error and reads as nothing.
  std::optional<nlohmann::json> LoadJson(std::string_view path) const;

  const std::vector<std::filesystem::path>& Roots() const { return roots_; }
  // Searches of the folders and files opened so far, by this object and its copies. Play in
  // steady state makes none: what a frame needs is read before it.
  std::uint64_t DiskAccesses() const { return found_->diskAccesses.load(std::memory_order_relaxed); }

  static const std::vector<std::string_view>& KnownExtensions();
  // Installed, the program's resources sit at MUZZLE_INSTALLED_RESOURCES from its own
  // folder (bin/../share/muzzle-run/resources). In a build tree, the program's folder or
  // one of its parents holds "muzzle-resources.txt": one folder a line, relative to that
  // file (the generated resources, then the checked-in ones). No absolute path is built
  // in, so an installed prefix or a build tree can move.
  static std::vector<std::filesystem::path> BuiltInRoots();
  static std::vector<std::filesystem::path> BuiltInRootsOf(const std::filesystem::path& programFolder);

 private:
  std::optional<std::filesystem::path> Search(std::string_view path) const;

  struct Found {
    std::mutex lock;
    std::unordered_map<std::string, std::filesystem::path, TextHash, std::equal_to<>> files;
    std::atomic<std::uint64_t> diskAccesses{0};
  };
  void CountDiskAccess() const { found_->diskAccesses.fetch_add(1, std::memory_order_relaxed); }
  std::vector<std::filesystem::path> roots_;
  std::shared_ptr<Found> found_ = std::make_shared<Found>();  // copies share it: same roots
};

}  // namespace platform
