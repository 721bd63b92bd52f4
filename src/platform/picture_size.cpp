/*
 * Checks a file's first 24 bytes for the PNG signature and an IHDR chunk, then takes the size from
 * that chunk.
 */
#include "platform/picture_size.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {

namespace {

constexpr std::array<unsigned char, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores the highest byte first: 00 00 02 80 is 640. Widening before the shift keeps the top
// byte out of a signed int's sign bit.
std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file) {
  // Signature, then the first chunk, which must be IHDR: length, type, width, height.
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  // A file shorter than 24 bytes fails here.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  if (std::memcmp(head.data(), PngSignature.data(), PngSignature.size()) != 0) return std::nullopt;
  // The type follows the 8-byte signature and 4-byte length.
  if (std::memcmp(head.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  const std::uint32_t width = BigEndian(head.data() + 16), height = BigEndian(head.data() + 20);
  // 65536 itself is allowed; the limit also keeps the casts to int in range.
  if (width == 0 || height == 0 || width > 1u << 16 || height > 1u << 16) return std::nullopt;
  return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace platform
