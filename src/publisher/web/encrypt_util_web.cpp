// The ciphers of the web build, which carries no OpenSSL: DES, MD5 and Base64 in plain C++,
// with the errors of the native build's.
#include <string>

#include "platform/log.h"
#include "publisher/encrypt_util.h"
#include "publisher/portable_digest.h"

namespace publisher {

namespace {

// Both ciphers come through here before using a key, so a wrong length is logged under the
// caller's name and ends as nullopt.
bool KeyFits(std::string_view key, const char* what) {
  if (key.size() == EncryptUtil::KeyBytes) return true;
  platform::Log::Error(std::string("EncryptUtil: ") + what + " needs a key of 8 bytes, got " +
                       std::to_string(key.size()));
  return false;
}

}  // namespace

bool EncryptUtil::DesAvailable() { return true; }

std::optional<std::string> EncryptUtil::DesEncrypt(std::string_view str, std::string_view sKey) {
  if (!KeyFits(sKey, "DesEncrypt")) return std::nullopt;
  // The cipher bytes become Base64 text, which DesDecrypt undoes in the reverse order.
  return Base64Encode(portable::DesEncrypt(str, sKey));
}

std::optional<std::string> EncryptUtil::DesDecrypt(std::string_view pToDecrypt, std::string_view sKey) {
  // The text is decoded before the key is checked, so when both are wrong only the Base64 error is
  // logged.
  auto bytes = Base64Decode(pToDecrypt);
  if (!bytes) {
    platform::Log::Error("EncryptUtil: DesDecrypt failed: the text is not Base64");
    return std::nullopt;
  }
  if (!KeyFits(sKey, "DesDecrypt")) return std::nullopt;
  auto plain = portable::DesDecrypt(*bytes, sKey);
  if (!plain) platform::Log::Error("EncryptUtil: DesDecrypt failed: the cipher text or its padding is wrong");
  // All three failures reach the caller as the same nullopt; only the log tells them apart.
  return plain;
}

std::string EncryptUtil::Base64Encode(std::string_view bytes) { return portable::Base64Encode(bytes); }

std::optional<std::string> EncryptUtil::Base64Decode(std::string_view text) { return portable::Base64Decode(text); }

// Defined here so that this build chooses the digest behind state_, which the constructor
// allocates and the destructor frees.
struct Md5::State {
  portable::Md5 md5;
};

Md5::Md5() : state_(new State) {}
Md5::~Md5() { delete state_; }
void Md5::Update(const void* data, std::size_t size) { state_->md5.Update(data, size); }
std::string Md5::HexDigest() { return state_->md5.HexDigest(); }

std::string EncryptUtil::Md5Hex(std::string_view bytes) {
  // A digest on the stack is enough for one call, with no State to allocate.
  portable::Md5 md5;
  md5.Update(bytes.data(), bytes.size());
  return md5.HexDigest();
}

}  // namespace publisher
