#pragma once
// SDL_image (PNG) and SDL_ttf for as long as the object lives; the renderer needs both,
// with or without a display.
#include <string>

namespace app::render {

class SdlLibraries {
 public:
  SdlLibraries();
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  bool image_ = false;
  bool text_ = false;
  std::string error_;
};

}  // namespace app::render
