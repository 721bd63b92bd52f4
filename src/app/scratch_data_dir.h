#pragma once
// A data folder of its own for a headless run or a screenshot, so a script never reads or
// writes a player's save: made fresh under the system's temporary folder and removed with
// everything in it when the run ends.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

class ScratchDataDir {
 public:
  // Nothing, with `error` set, when the folder cannot be made.
  static std::optional<ScratchDataDir> Make(std::string& error);
  ScratchDataDir(ScratchDataDir&& other) noexcept;
  ScratchDataDir& operator=(ScratchDataDir&& other) noexcept;
  ScratchDataDir(const ScratchDataDir&) = delete;
  ~ScratchDataDir();

  const std::filesystem::path& Path() const { return path_; }

 private:
  explicit ScratchDataDir(std::filesystem::path path) : path_(std::move(path)) {}
  void Remove();
  std::filesystem::path path_;
};

}  // namespace app
