/*
 * Escapes text byte by byte, so a multi-byte UTF-8 character becomes one %XX group for each of its
 * bytes.
 */
#include "publisher/encrypt_util.h"

namespace publisher {

std::string EncryptUtil::UrlEncode(std::string_view str) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(str.size() * 3);
  for (const char c : str) {
    // Unsigned, because a negative char would index before Hex; 0xE9 gives %E9.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '_' ||
        b == '.' || b == '~') {
      out += c;
    } else {
      out += '%';
      out += Hex[b >> 4];
      out += Hex[b & 15];
    }
  }
  return out;
}

}  // namespace publisher
