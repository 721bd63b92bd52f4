#pragma once
// MD5, Base64 and DES (ECB, PKCS#7 padding) in plain C++, for builds without OpenSSL (the web
// build); the native tests hold them to OpenSSL's results.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace publisher::portable {

class Md5 {
 public:
  void Update(const void* data, std::size_t size);
  // The digest of everything fed so far, as 32 lowercase hexadecimal digits.
  std::string HexDigest() const;

 private:
  void Block(const std::uint8_t* block);
  std::array<std::uint32_t, 4> state_ = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
  std::array<std::uint8_t, 64> pending_{};
  std::size_t pendingBytes_ = 0;
  std::uint64_t totalBytes_ = 0;
};

std::string Base64Encode(std::string_view bytes);
// Padded Base64 of the standard alphabet, a multiple of four characters; nothing otherwise.
std::optional<std::string> Base64Decode(std::string_view text);

// DES in ECB mode with PKCS#7 padding under an 8-byte key (the caller checks its size).
// Decrypting text whose length is not a multiple of 8 or whose padding is wrong gives nothing.
std::string DesEncrypt(std::string_view bytes, std::string_view key);
std::optional<std::string> DesDecrypt(std::string_view bytes, std::string_view key);

}  // namespace publisher::portable
