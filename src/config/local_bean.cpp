/*
 * Decodes one table row from big-endian bytes. readFromBytes sets the data and start position,
 * takes the row's length, then lets the derived class's readImpl pull its fields. Each reader
 * moves the shared position_ forward, so the order of calls decides which bytes a field gets.
 * Fixed-size readers throw TableReadError when bytes run out, while readLocalString logs the
 * problem and yields an empty string.
 */
#include "config/local_bean.h"

#include "platform/bit_cast.h"

#include "platform/log.h"

namespace config {
namespace {

constexpr std::int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999

}  // namespace

int LocalBean::readFromBytes(std::span<const std::uint8_t> raws, int startPos) {
  raws_ = raws;
  position_ = startPos;
  // As a destructor this runs on a throw as well as on a normal return.
  struct Forget {  // rows outlive the file bytes they were read from
    std::span<const std::uint8_t>& raws;
    ~Forget() { raws = {}; }
  } forget{raws_};
  // The length is stored for messageLength(); the start of the next row comes from the fields
  // read, not from it.
  messageLength_ = readShort();
  return readImpl() ? position_ : -1;
}

// Shifts in the most significant byte first: bytes 01 02 give 258. When data ends midway position_
// has already moved, so the message subtracts i to name the byte where the field began.
std::uint64_t LocalBean::ReadBigEndian(int size) {
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i) {
    if (position_ < 0 || static_cast<std::size_t>(position_) >= raws_.size())
      throw TableReadError("a " + std::to_string(size) + "-byte field at byte " + std::to_string(position_ - i) +
                           " runs past the end of the data (" + std::to_string(raws_.size()) + " bytes)");
    value = value << 8 | raws_[static_cast<std::size_t>(position_)];
    ++position_;
  }
  return value;
}

std::int16_t LocalBean::readShort() { return static_cast<std::int16_t>(ReadBigEndian(2)); }
// A bool takes two bytes, and any value other than 1 reads as false.
bool LocalBean::readBool() { return readShort() == 1; }
std::int32_t LocalBean::readInt() { return static_cast<std::int32_t>(ReadBigEndian(4)); }
std::int64_t LocalBean::readLong() { return static_cast<std::int64_t>(ReadBigEndian(8)); }
float LocalBean::readFloat() { return platform::BitCast<float>(static_cast<std::uint32_t>(ReadBigEndian(4))); }
double LocalBean::readDouble() { return platform::BitCast<double>(ReadBigEndian(8)); }

std::int64_t LocalBean::readDate() {
  std::int64_t milliseconds = readLong();
  std::int64_t ticks = 0;
  // The builtins return true on overflow. An input of 1000 ms adds 10,000,000 ticks to t19700101;
  // a negative input is accepted while the sum stays at 0 or above.
  if (__builtin_mul_overflow(milliseconds, std::int64_t{time_factor}, &ticks) ||
      __builtin_add_overflow(ticks, t19700101, &ticks) || ticks < 0 || ticks > MaxTicks)
    throw TableReadError("date of " + std::to_string(milliseconds) + " ms since 1970 is out of range");
  return ticks;
}

std::string LocalBean::readLocalString() {
  try {
    int length = readShort();
    if (length < 2) throw TableReadError("string length " + std::to_string(length) + " is below 2");
    // The stored length includes its own two bytes: 5 means three bytes of text, and 2 is a valid
    // empty string.
    auto size = static_cast<std::size_t>(length - 2);
    // readShort has succeeded, so position_ is at most raws_.size() and the unsigned subtraction
    // cannot wrap.
    if (raws_.size() - static_cast<std::size_t>(position_) < size)
      throw TableReadError("a string of " + std::to_string(size) + " bytes at byte " + std::to_string(position_) +
                           " runs past the end of the data (" + std::to_string(raws_.size()) + " bytes)");
    const auto* begin = reinterpret_cast<const char*>(raws_.data()) + position_;
    position_ += static_cast<int>(size);
    return SanitizeUtf8(std::string_view(begin, size));
  } catch (const TableReadError& e) {
    platform::Log::Error(std::string("get string ecode error ") + e.what());
    return "";
  }
}

std::string SanitizeUtf8(std::string_view bytes) {
  static constexpr std::string_view Replacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      // Stray continuation bytes, C0, C1 and F5 to FF cannot start a sequence.
      out += Replacement;
      ++i;
      continue;
    }
    // A malformed sequence becomes one replacement character; the byte that broke it starts
    // the next sequence.
    std::size_t j = i + 1;
    bool valid = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= bytes.size()) {
        valid = false;
        break;
      }
      auto c = static_cast<unsigned char>(bytes[j]);
      if (c < (k == 0 ? low : 0x80) || c > (k == 0 ? high : 0xBF)) {
        valid = false;
        break;
      }
    }
    if (valid) {
      out.append(bytes.substr(i, j - i));
    } else {
      out += Replacement;
    }
    // For E2 82 41, j stops at 41: one replacement goes out, then 41 is read afresh as "A".
    i = j;
  }
  return out;
}

}  // namespace config
