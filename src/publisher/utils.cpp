/*
 * Computes and compares file digests, checks digest-shaped names and parses JSON arrays. Failures
 * come back as an empty string, false or nothing, so callers test the result.
 */
#include "publisher/utils.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/log.h"
#include "publisher/encrypt_util.h"

namespace publisher {

std::string Utils::CalculateMD5Hash(const std::filesystem::path& filePath) {
  const int fd = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    platform::Log::Error("Utils: cannot read " + filePath.string() + ": " + std::strerror(errno));
    return "";
  }
  Md5 md5;
  // Large reads keep the digest, not the system calls, the cost of a 10 MB file.
  static thread_local std::array<char, 1 << 18> buffer;
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data arrived; the digest is still intact, so the
      // read is repeated.
      if (errno == EINTR) continue;
      platform::Log::Error("Utils: reading " + filePath.string() + " failed: " + std::strerror(errno));
      ::close(fd);
      return "";
    }
    md5.Update(buffer.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  return md5.HexDigest();
}

bool Utils::FileExists(const std::filesystem::path& path, std::string_view md5) {
  std::error_code error;
  // The error_code overload keeps a missing file from throwing, and returning here avoids the
  // error that CalculateMD5Hash would log for it.
  if (md5.empty() || !std::filesystem::is_regular_file(path, error)) return false;
  return CalculateMD5Hash(path) == md5;
}

std::optional<nlohmann::json> Utils::FromJson(std::string_view json) {
  std::string wrapped = "{\"data\":";
  wrapped += json;
  wrapped += "}";
  // With exceptions off, bad text yields a discarded value, which has to be ruled out before
  // "data" is looked up. Empty input becomes {"data":} and ends up here too.
  auto parsed = nlohmann::json::parse(wrapped, nullptr, false);
  if (parsed.is_discarded() || !parsed["data"].is_array()) {
    platform::Log::Error("Utils: FromJson expects a JSON array");
    return std::nullopt;
  }
  return std::move(parsed["data"]);
}

bool Utils::IsMd5Name(std::string_view name) {
  if (name.size() != 32) return false;
  for (const char c : name)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace publisher
