#pragma once
// A texture whose pixels the game writes at run time (a video player's target). Pixels are
// RGB565, 16 bits each in the machine's order, rows top first. The renderer uploads them
// whenever `Version` has moved since it last looked; headless runs keep the pixels and
// nothing reads them but tests.
#include <cstdint>
#include <vector>

namespace platform {

class RenderTexture {
 public:
  RenderTexture(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height, 0) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  int PitchBytes() const { return width_ * 2; }
  const std::uint16_t* Pixels() const { return pixels_.data(); }
  // For the writer: change the pixels, then Touch.
  std::uint16_t* MutablePixels() { return pixels_.data(); }
  void Touch() { ++version_; }
  std::uint64_t Version() const { return version_; }

  // The pixel at (x, y), y from the top, as 8-bit red, green, blue.
  struct Rgb {
    int r, g, b;
  };
  Rgb At(int x, int y) const {
    const std::uint16_t p = pixels_[std::size_t(y) * width_ + x];
    const int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
  }

 private:
  int width_, height_;
  std::vector<std::uint16_t> pixels_;
  std::uint64_t version_ = 0;
};

}  // namespace platform
