/*
 * Ties a temporary folder to an object's life: Make creates it, a move hands it over and the
 * destructor deletes it, with an empty path_ meaning that nothing is owned.
 */
#include "app/scratch_data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace app {

std::optional<ScratchDataDir> ScratchDataDir::Make(std::string& error) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "no temporary folder for the run's data (" + ec.message() + "); give one with --data-dir";
    return std::nullopt;
  }
  std::string pattern = (base / "muzzle-run-XXXXXX").string();
  // Replaces the X's in place, so pattern holds the real folder name afterwards.
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a data folder under " + base.string() + " (" + std::strerror(errno) +
            "); give one with --data-dir";
    return std::nullopt;
  }
  return ScratchDataDir(pattern);
}

// Cleared explicitly, so that only one object deletes the folder.
ScratchDataDir::ScratchDataDir(ScratchDataDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

ScratchDataDir& ScratchDataDir::operator=(ScratchDataDir&& other) noexcept {
  if (this != &other) {
    // Deletes the folder held so far before its path is overwritten.
    Remove();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

ScratchDataDir::~ScratchDataDir() { Remove(); }

void ScratchDataDir::Remove() {
  if (path_.empty()) return;
  // Keeps a failed deletion from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  path_.clear();
}

}  // namespace app
