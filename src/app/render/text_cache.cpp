/*
 * Renders strings to white textures and reuses them while they keep being asked for. Get resolves
 * the font name to a file, searches the copies kept for that string, and on a miss opens the font
 * if needed and renders. EndFrame moves the frame counter on and frees what Get has not touched
 * lately, while opened fonts stay until the destructor.
 */
#include "app/render/text_cache.h"

#include "platform/log.h"
#include "platform/resources.h"

namespace app::render {

TextCache::TextCache(SDL_Renderer* renderer, const platform::Resources& resources, std::filesystem::path defaultFont)
    : renderer_(renderer), resources_(resources), defaultFont_(std::move(defaultFont)) {}

// Needs the renderer and SDL_ttf still running, as it hands textures and fonts back to them.
TextCache::~TextCache() {
  for (auto& [text, variants] : texts_)
    for (Variant& v : variants) SDL_DestroyTexture(v.rendered.texture);
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

// Get compares the address of the returned path, not its text, so the address must stay the same
// for a given name; elements of the map do not move.
const std::filesystem::path& TextCache::FontFile(const std::string& font) {
  if (font.empty()) return defaultFont_;
  auto [it, fresh] = fontFiles_.try_emplace(font);
  if (fresh) {
    if (auto file = resources_.Find(font)) {
      it->second = *file;
    } else {
      platform::Log::Warning("font '" + font + "' not found; its texts use the default font");
      it->second = defaultFont_;
    }
  }
  return it->second;
}

TTF_Font* TextCache::Font(const std::filesystem::path& file, int pixelSize) {
  // A font that fails to open stays as null, so it is neither tried nor logged again.
  auto [it, fresh] = fonts_.try_emplace({file, pixelSize}, nullptr);
  if (fresh) {
    // At SDL_ttf's 72 dots per inch a point is a pixel.
    it->second = TTF_OpenFont(file.c_str(), pixelSize);
    if (!it->second) platform::Log::Error("font " + file.string() + " cannot be opened: " + TTF_GetError());
  }
  return it->second;
}

const TextCache::Rendered* TextCache::Get(const std::string& text, const std::string& font, int pixelSize,
                                          int wrapWidth, LineAlign align) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  const std::filesystem::path& file = FontFile(font);
  auto it = texts_.find(text);
  if (it != texts_.end())
    for (Variant& v : it->second)
      if (v.fontFile == &file && v.pixelSize == pixelSize && v.wrapWidth == wrapWidth && v.align == align) {
        v.lastUsed = frame_;
        return &v.rendered;
      }
  TTF_Font* ttf = Font(file, pixelSize);
  if (!ttf) return nullptr;
  // The alignment is a setting of the shared font, left over from the previous text, so it is set
  // before each rendering.
  TTF_SetFontWrappedAlign(ttf, align == LineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == LineAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                            : TTF_WRAPPED_ALIGN_RIGHT);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  std::unique_ptr<BlitSource> pixels;
  if (texture && preparePixels_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888)
    pixels = std::make_unique<BlitSource>(*surface, false);
  // Takes the size before the surface is freed. The pixel pointer stays right after the move
  // below, which changes the owner and not the address.
  const Rendered rendered{texture, surface->w, surface->h, pixels.get()};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // The string gets its list only once rendering has succeeded, so failures leave no empty
  // entries.
  if (it == texts_.end()) it = texts_.try_emplace(text).first;
  it->second.push_back({&file, pixelSize, wrapWidth, align, rendered, std::move(pixels), frame_});
  return &it->second.back().rendered;
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = texts_.begin(); it != texts_.end();) {
    std::erase_if(it->second, [&](const Variant& v) {
      if (frame_ - v.lastUsed <= EvictAfterFrames) return false;
      SDL_DestroyTexture(v.rendered.texture);
      return true;
    });
    // Strings with no copies left are removed as well; otherwise a text that keeps changing would
    // grow the map without end.
    it = it->second.empty() ? texts_.erase(it) : std::next(it);
  }
}

std::size_t TextCache::Count() const {
  std::size_t n = 0;
  for (const auto& [text, variants] : texts_) n += variants.size();
  return n;
}

}  // namespace app::render
