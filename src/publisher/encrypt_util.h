#pragma once
// The feedback service's ciphers: DES in ECB mode with PKCS#7 padding under an 8-byte text key,
// carried as Base64 and escaped for a form or URL; and MD5 in lowercase hexadecimal for the
// download cache. All through OpenSSL's libcrypto. DES lives in OpenSSL's legacy provider,
// which is loaded once, explicitly; without it every DES call fails with one clear error.
#include <optional>
#include <string>
#include <string_view>

namespace publisher {

class EncryptUtil {
 public:
  static constexpr std::size_t KeyBytes = 8;

  // Base64 of the DES cipher text of `str`'s UTF-8 bytes; nothing (with one error logged) when
  // the key is not 8 bytes or the cipher is unavailable, so a caller never sends `str` in the
  // clear by mistake.
  static std::optional<std::string> DesEncrypt(std::string_view str, std::string_view sKey);
  // The inverse; nothing when the text is not Base64, the padding is wrong or the key is bad.
  static std::optional<std::string> DesDecrypt(std::string_view pToDecrypt, std::string_view sKey);
  // Percent-escapes every byte outside A-Z a-z 0-9 - _ . ~ (uppercase hex digits).
  static std::string UrlEncode(std::string_view str);

  static std::string Base64Encode(std::string_view bytes);
  static std::optional<std::string> Base64Decode(std::string_view text);

  // 32 lowercase hexadecimal digits.
  static std::string Md5Hex(std::string_view bytes);

  // Whether the legacy provider is loaded (loads it on the first call).
  static bool DesAvailable();
};

// Incremental MD5 for files read in pieces.
class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;
  void Update(const void* data, std::size_t size);
  // The digest of everything fed so far, as 32 lowercase hexadecimal digits.
  std::string HexDigest();

 private:
  struct State;
  State* state_;
};

}  // namespace publisher
