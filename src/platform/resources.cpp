/*
 * Maps resource paths to files in an ordered list of root folders and reads them as bytes, text or
 * JSON. The constructor fixes the order of the roots; Find then answers from a table of earlier
 * hits or falls back to Search, which probes the disk. The loaders go through Find, and LoadJson
 * builds on LoadText. File contents are not kept, so each load reads its file again.
 */
#include "platform/resources.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace platform {

namespace fs = std::filesystem;

// Overlays stay in front of the built-in folders, which lets a file in an overlay replace a
// built-in one.
Resources::Resources(std::vector<fs::path> overlays) : roots_(std::move(overlays)) {
  for (auto& root : BuiltInRoots()) roots_.push_back(std::move(root));
}

const std::vector<std::string_view>& Resources::KnownExtensions() {
  static const std::vector<std::string_view> extensions = {".bytes", ".json", ".txt", ".png", ".wav", ".ogg", ".ttf"};
  return extensions;
}

namespace {

constexpr const char* BuildTreeRootsFile = "muzzle-resources.txt";
constexpr int BuildTreeSearchDepth = 3;  // build/, build/tests/, build/tools/x/

fs::path ProgramFolder() {
  std::error_code ec;
#ifdef __EMSCRIPTEN__
  // A web program has no file of its own: it runs in its folder (the page's root, or the
  // build folder for node).
  return fs::current_path(ec);
#else
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, the current folder stands in for the program's own.
  return ec ? fs::current_path(ec) : program.parent_path();
#endif
}

}  // namespace

std::vector<fs::path> Resources::BuiltInRoots() { return BuiltInRootsOf(ProgramFolder()); }

std::vector<fs::path> Resources::BuiltInRootsOf(const fs::path& programFolder) {
  std::error_code ec;
  const fs::path installed = (programFolder / MUZZLE_INSTALLED_RESOURCES).lexically_normal();
  if (fs::is_directory(installed, ec)) return {installed};
  fs::path dir = programFolder;
  // Depth 0 is the program's own folder, so up to four folders are tried. The nearest list wins,
  // even if it names no folders.
  for (int depth = 0; depth <= BuildTreeSearchDepth; ++depth) {
    std::ifstream list(dir / BuildTreeRootsFile);
    if (list) {
      std::vector<fs::path> roots;
      for (std::string line; std::getline(list, line);)
        if (!line.empty()) roots.push_back((dir / line).lexically_normal());
      return roots;
    }
    // The parent of the file system's root is the root itself, so the climb stops there.
    if (!dir.has_parent_path() || dir.parent_path() == dir) break;
    dir = dir.parent_path();
  }
  Log::Error("Resources: no built-in resources at " + installed.string() + " and no " + BuildTreeRootsFile + " above " +
             programFolder.string() + "; only --resources folders are searched");
  return {};
}

std::optional<fs::path> Resources::Find(std::string_view path) const {
  {
    std::lock_guard hold(found_->lock);
    if (auto it = found_->files.find(path); it != found_->files.end()) return it->second;
  }
  // The disk is searched without the lock, so other threads can look up paths meanwhile. Two of
  // them may search for the same path; emplace then keeps the first entry.
  std::optional<fs::path> file = Search(path);
  if (file) {
    std::lock_guard hold(found_->lock);
    found_->files.emplace(std::string(path), *file);
  }
  return file;
}

bool Resources::Has(std::string_view path) const {
  {
    // This lock must be released before Find, which takes the same non-recursive mutex.
    std::lock_guard hold(found_->lock);
    if (found_->files.contains(path)) return true;
  }
  return Find(path).has_value();
}

std::optional<fs::path> Resources::Search(std::string_view path) const {
  // A resource path never climbs out of its root.
  fs::path relative = fs::path(path).lexically_normal();
  // Normalizing first folds "a/../../b" into "../b", so checking the first element is enough. The
  // empty test must come first, as an empty path has no first element.
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
  CountDiskAccess();
  std::error_code ec;
  // Root order outweighs extension order: a .ttf in an earlier root beats a .bytes in a later one.
  for (const auto& root : roots_) {
    for (auto ext : KnownExtensions()) {
      fs::path candidate = root / relative;
      // Appends rather than replaces, so "Main.v2" becomes "Main.v2.json".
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
  CountDiskAccess();
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto file = Find(path);
  if (!file) return std::nullopt;
  CountDiskAccess();
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // An empty file gives empty text, not a missing result.
  out << in.rdbuf();
  return out.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  // Bad syntax gives a discarded value instead of an exception. A file holding just null is valid
  // and returns a JSON null.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    Log::Error("resource " + std::string(path) + " is not valid JSON");
    return std::nullopt;
  }
  return json;
}

}  // namespace platform
