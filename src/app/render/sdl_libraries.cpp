/*
 * Starts SDL_image's PNG support and then SDL_ttf, stopping at the first failure; the destructor
 * shuts down just what had started, in the reverse order.
 */
#include "app/render/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace app::render {

SdlLibraries::SdlLibraries() {
  image_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!image_) {
    error_ = std::string("SDL_image cannot read PNG: ") + IMG_GetError();
    return;
  }
  text_ = TTF_Init() == 0;
  if (!text_) error_ = std::string("SDL_ttf did not start: ") + TTF_GetError();
}

SdlLibraries::~SdlLibraries() {
  if (text_) TTF_Quit();
  if (image_) IMG_Quit();
}

}  // namespace app::render
