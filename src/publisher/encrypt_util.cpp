/*
 * Turns text into Base64 DES cipher text and back, and computes MD5 digests, through OpenSSL's EVP
 * calls. DesEncrypt runs RunDes and then Base64Encode; DesDecrypt decodes first and then runs
 * RunDes the other way. RunDes reaches the cipher only after LoadProviders has put the legacy
 * provider in place. A DES failure comes back as an empty optional, logged where it was found,
 * while Md5 keeps its own context between Update calls.
 */
#include "publisher/encrypt_util.h"

#include <array>
#include <memory>
#include <mutex>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include "platform/log.h"

namespace publisher {

namespace {

std::string OpenSslError() {
  // This takes the oldest error of the thread's OpenSSL queue; clearing the rest keeps a later
  // failure from reporting a leftover of this one.
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "no detail from OpenSSL";
  std::array<char, 256> text{};
  ERR_error_string_n(code, text.data(), text.size());
  return text.data();
}

// Loading one provider by hand stops OpenSSL from loading "default" by itself, so both are
// loaded together and stay loaded for the process.
struct Providers {
  OSSL_PROVIDER* standard = nullptr;
  OSSL_PROVIDER* legacy = nullptr;
  std::string error;
};

const Providers& LoadProviders() {
  // A static local is initialised once even when threads race here. The error text is taken at
  // that moment, because OpenSslError empties the queue; later calls read the stored text.
  static const Providers providers = [] {
    Providers p;
    p.standard = OSSL_PROVIDER_load(nullptr, "default");
    p.legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    if (!p.legacy) p.error = "the OpenSSL legacy provider (needed for DES) could not be loaded: " + OpenSslError();
    return p;
  }();
  return providers;
}

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct CipherFree {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};

std::optional<std::string> RunDes(std::string_view input, std::string_view key, bool encrypt) {
  const char* what = encrypt ? "DesEncrypt" : "DesDecrypt";
  if (key.size() != EncryptUtil::KeyBytes) {
    platform::Log::Error(std::string("EncryptUtil: ") + what + " needs a key of 8 bytes, got " +
                         std::to_string(key.size()));
    return std::nullopt;
  }
  if (!EncryptUtil::DesAvailable()) {
    platform::Log::Error(std::string("EncryptUtil: ") + what + " failed: " + LoadProviders().error);
    return std::nullopt;
  }
  std::unique_ptr<EVP_CIPHER, CipherFree> cipher(EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr));
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  // Padding adds 1 to 8 bytes, so 8 spare bytes cover the worst case: 5 bytes become 8, and 16
  // become 24.
  std::string out(input.size() + 8, '\0');
  int written = 0;
  int last = 0;
  auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
  // EVP pads and unpads with PKCS#7 by default.
  const bool ok = cipher && ctx &&
                  EVP_CipherInit_ex2(ctx.get(), cipher.get(), keyBytes, nullptr, encrypt ? 1 : 0, nullptr) == 1 &&
                  EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
                                   static_cast<int>(input.size())) == 1 &&
                  EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) == 1;
  if (!ok) {
    platform::Log::Error(std::string("EncryptUtil: ") + what + " failed: " + OpenSslError());
    return std::nullopt;
  }
  // The update and the final step each report their own count, and the sum is the real length:
  // decrypting one block that holds 5 bytes of text gives 0 + 5.
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

}  // namespace

bool EncryptUtil::DesAvailable() { return LoadProviders().legacy != nullptr; }

std::optional<std::string> EncryptUtil::DesEncrypt(std::string_view str, std::string_view sKey) {
  auto cipherText = RunDes(str, sKey, true);
  if (!cipherText) return std::nullopt;
  return Base64Encode(*cipherText);
}

std::optional<std::string> EncryptUtil::DesDecrypt(std::string_view pToDecrypt, std::string_view sKey) {
  auto bytes = Base64Decode(pToDecrypt);
  if (!bytes) {
    platform::Log::Error("EncryptUtil: DesDecrypt failed: the text is not Base64");
    return std::nullopt;
  }
  return RunDes(*bytes, sKey, false);
}

std::string EncryptUtil::Base64Encode(std::string_view bytes) {
  // EVP_EncodeBlock writes 4 characters for every 3 bytes begun, plus a terminating NUL, hence the
  // + 1: 5 bytes need 4 * (7 / 3) = 8 characters and a buffer of 9. The resize drops the NUL.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> EncryptUtil::Base64Decode(std::string_view text) {
  // Padded Base64 comes in groups of four characters, so any other length is refused before
  // decoding.
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::string();
  // For "YQ==" the buffer is 3 bytes, EVP_DecodeBlock returns 3, and the two signs cut the result
  // to 1 byte.
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes; the '=' signs say how many to drop.
  std::size_t size = static_cast<std::size_t>(n);
  if (text.ends_with("=="))
    size -= 2;
  else if (text.ends_with('='))
    size -= 1;
  out.resize(size);
  return out;
}

struct Md5::State {
  EVP_MD_CTX* ctx = nullptr;
};

Md5::Md5() : state_(new State) {
  state_->ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(state_->ctx, EVP_md5(), nullptr);
}

Md5::~Md5() {
  EVP_MD_CTX_free(state_->ctx);
  delete state_;
}

void Md5::Update(const void* data, std::size_t size) { EVP_DigestUpdate(state_->ctx, data, size); }

// EVP_DigestFinal_ex closes the context, so this is the last call on an object; another digest
// needs a new Md5.
std::string Md5::HexDigest() {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_DigestFinal_ex(state_->ctx, digest.data(), &length);
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high four bits come first and a leading zero is kept: 0xA7 gives "a7", 0x07 gives "07".
    out += Hex[digest[i] >> 4];
    out += Hex[digest[i] & 15];
  }
  return out;
}

std::string EncryptUtil::Md5Hex(std::string_view bytes) {
  Md5 md5;
  md5.Update(bytes.data(), bytes.size());
  return md5.HexDigest();
}

}  // namespace publisher
