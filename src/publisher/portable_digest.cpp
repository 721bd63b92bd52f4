/*
 * Computes MD5 digests, converts Base64 and runs DES without a crypto library. Md5 collects input
 * into 64-byte blocks, folds each full one into four state words, and pads a copy to produce the
 * digest. The DES half works on 64-bit numbers: sixteen subkeys are derived from the key, every
 * 8-byte block passes through sixteen rounds with them, and the two public DES functions add or
 * check the padding around that.
 */
#include "publisher/portable_digest.h"

#include <cmath>
#include <cstring>

namespace publisher::portable {

namespace {

// Rotation per step; each group of 16 steps repeats its own four amounts.
constexpr int Shifts[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                            14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                            4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

// The sines table of the algorithm: floor(|sin(i + 1)| * 2^32).
const std::array<std::uint32_t, 64>& Sines() {
  // Built once, on the first call. A double's 53-bit mantissa leaves room for the 32 bits kept;
  // entry 0 is sin(1) * 2^32 = 3614090360, or 0xd76aa478.
  static const std::array<std::uint32_t, 64> table = [] {
    std::array<std::uint32_t, 64> t{};
    for (int i = 0; i < 64; ++i)
      t[i] = static_cast<std::uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
    return t;
  }();
  return table;
}

// n must lie in 1..31, since shifting a 32-bit value by 32 is undefined; the shift table stays
// within 4..23.
std::uint32_t RotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for characters outside the alphabet, '=' included, so the decoder has to recognise
// padding itself.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

void Md5::Block(const std::uint8_t* block) {
  std::uint32_t m[16];
  // Words are assembled low byte first, whatever the machine's byte order: bytes 01 02 03 04
  // become 0x04030201.
  for (int i = 0; i < 16; ++i)
    m[i] = std::uint32_t(block[4 * i]) | std::uint32_t(block[4 * i + 1]) << 8 | std::uint32_t(block[4 * i + 2]) << 16 |
           std::uint32_t(block[4 * i + 3]) << 24;
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  const auto& k = Sines();
  // Each quarter of the 64 steps has its own mixing function and its own order of message words:
  // step 16 reads word (5 * 16 + 1) % 16 = 1, and step 17 reads word 6.
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f = 0;
    int g = 0;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    // Must come before the rotation of the four variables, which overwrites a. The sums wrap
    // modulo 2^32, as MD5 requires.
    f += a + k[i] + m[g];
    a = d;
    d = c;
    c = b;
    b += RotateLeft(f, Shifts[i]);
  }
  // The block's result is added to the earlier state, so the digest depends on all blocks before
  // it.
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

void Md5::Update(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  totalBytes_ += size;
  while (size > 0) {
    // Takes no more than fits. With 60 bytes pending and 10 arriving, 4 complete a block and the
    // other 6 start the next one.
    const std::size_t take = std::min(size, pending_.size() - pendingBytes_);
    std::memcpy(pending_.data() + pendingBytes_, bytes, take);
    pendingBytes_ += take;
    bytes += take;
    size -= take;
    if (pendingBytes_ == pending_.size()) {
      Block(pending_.data());
      pendingBytes_ = 0;
    }
  }
}

std::string Md5::HexDigest() const {
  Md5 last = *this;  // the padding goes into a copy, so feeding may go on
  // Taken before the padding is fed, because Update counts those bytes too.
  const std::uint64_t bits = totalBytes_ * 8;
  // Padding is one 0x80 byte, then zeros up to position 56, which leaves 8 bytes for the length. A
  // 3-byte message gets 52 zeros; with 60 bytes pending, 3 zeros finish that block and 56 more go
  // into another.
  const std::uint8_t one = 0x80, zero = 0;
  last.Update(&one, 1);
  while (last.pendingBytes_ != 56) last.Update(&zero, 1);
  std::uint8_t length[8];
  // The bit length goes in low byte first and completes the last block, so state_ is final
  // afterwards.
  for (int i = 0; i < 8; ++i) length[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  last.Update(length, 8);
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  for (std::uint32_t word : last.state_)
    for (int i = 0; i < 4; ++i) {
      // The bytes of a word come out lowest first, but within a byte the high digit is written
      // first.
      const auto byte = static_cast<std::uint8_t>(word >> (8 * i));
      out += Hex[byte >> 4];
      out += Hex[byte & 15];
    }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve(4 * ((bytes.size() + 2) / 3));
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    // Bytes missing from the last group count as zero, so the shifts below stay the same for short
    // input.
    for (std::size_t j = 0; j < 3; ++j) v = v << 8 | (j < n ? static_cast<std::uint8_t>(bytes[i + j]) : 0u);
    // n input bytes yield n + 1 characters and '=' fills the rest: the single byte 0x4D gives v =
    // 0x4D0000, sextets 19 and 16, and so "TQ==".
    for (std::size_t j = 0; j < 4; ++j) out += j <= n ? Alphabet[(v >> (18 - 6 * j)) & 63] : '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  // Empty text passes this check and decodes to an empty string, not to nothing.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int padding = 0;
    std::uint32_t v = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const char c = text[i + j];
      int s = Sextet(c);
      // '=' is accepted in the last group alone, as its fourth character, or as its third when the
      // fourth is '=' too: "TQ==" passes, "TQ=A" is refused.
      if (c == '=' && last && j >= 2 && (j == 3 || text[i + 3] == '=')) {
        ++padding;
        // Padding adds six zero bits, which keeps the real bits at their usual place in v.
        s = 0;
      } else if (s < 0 || padding > 0) {
        return std::nullopt;
      }
      v = v << 6 | static_cast<std::uint32_t>(s);
    }
    // Each '=' takes one byte off the group's three: "TQ==" gives v = 0x4D0000 and the one byte
    // 0x4D.
    for (int j = 0; j < 3 - padding; ++j) out += static_cast<char>((v >> (16 - 8 * j)) & 0xff);
  }
  return out;
}

namespace {

// The standard's tables, bit 1 being the most significant of the input.
constexpr std::uint8_t InitialPermutation[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                                 62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                                 57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                                 61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
// The inverse of the initial permutation: that one moves bit 58 to place 1, and entry 58 here is
// 1.
constexpr std::uint8_t FinalPermutation[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                               38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                               36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                               34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
// Widens 32 bits to 48 by repeating the bits at the edges of each group of four in the
// neighbouring groups.
constexpr std::uint8_t Expansion[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                        12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                        22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
constexpr std::uint8_t RoundPermutation[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                               2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
// Picks 56 of the 64 key bits. Multiples of 8 do not occur, so the lowest bit of each key byte has
// no effect.
constexpr std::uint8_t KeyChoice1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                                         35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                                         46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr std::uint8_t KeyChoice2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                         26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                         51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// The shifts add up to 28, a full turn of each 28-bit half.
constexpr std::uint8_t KeyShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
// Each box is four rows of 16 entries, stored row after row.
constexpr std::uint8_t Boxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8, 14, 6,  11, 3,  4, 9, 7, 2,  13, 12, 0, 5, 10, 3,  13, 4,  7, 15, 2,  8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0,  14, 7, 11, 10, 4,  13, 1, 5, 8, 12, 6,  9,  3, 2, 15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0, 8, 13, 3,  12, 9, 7, 5, 10, 6, 1, 13, 0,  11, 7, 4, 9, 1,  10, 14, 3, 5, 12, 2,  15, 8, 6,
     1, 4,  11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5,  9, 2, 6,  11, 13, 8, 1, 4, 10, 7,  9,  5, 0, 15, 14, 2,  3, 12},
    {13, 2, 8, 4, 6,  15, 11, 1, 10, 9,  3,  14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7,  4,  12, 5, 6, 11, 0, 14, 9, 2, 7,
     11, 4, 1, 9, 12, 14, 2,  0, 6,  10, 13, 15, 3, 5, 8,  2, 1, 14, 7,  4, 10, 8, 13, 15, 12, 9, 0, 3,  5, 6,  11}};

// Table entries count from 1 at the top of an inBits-wide number: with 64 bits, entry 58 reads in
// >> 6. The first entry ends up as the highest of the N result bits.
template <std::size_t N>
std::uint64_t Permute(std::uint64_t in, int inBits, const std::uint8_t (&table)[N]) {
  std::uint64_t out = 0;
  for (std::uint8_t from : table) out = out << 1 | ((in >> (inBits - from)) & 1);
  return out;
}

// Reads exactly the first 8 bytes, so the key must have at least that many.
std::array<std::uint64_t, 16> Subkeys(std::string_view key) {
  std::uint64_t k = 0;
  for (int i = 0; i < 8; ++i) k = k << 8 | static_cast<std::uint8_t>(key[i]);
  const std::uint64_t chosen = Permute(k, 64, KeyChoice1);
  std::uint64_t c = chosen >> 28, d = chosen & 0xFFFFFFFu;
  std::array<std::uint64_t, 16> keys{};
  for (int round = 0; round < 16; ++round) {
    // The halves keep their rotation from round to round. Each is 28 bits wide in a 64-bit
    // variable, so the mask drops the bit that the shift pushes out at the top.
    for (int s = 0; s < KeyShifts[round]; ++s) {
      c = ((c << 1) | (c >> 27)) & 0xFFFFFFFu;
      d = ((d << 1) | (d >> 27)) & 0xFFFFFFFu;
    }
    keys[round] = Permute(c << 28 | d, 56, KeyChoice2);
  }
  return keys;
}

std::uint64_t Feistel(std::uint64_t right, std::uint64_t subkey) {
  const std::uint64_t mixed = Permute(right, 32, Expansion) ^ subkey;
  std::uint64_t boxed = 0;
  for (int i = 0; i < 8; ++i) {
    const auto six = static_cast<unsigned>((mixed >> (42 - 6 * i)) & 0x3F);
    // The outer two bits of the six choose the row and the middle four the column: 101101 gives
    // row 3, column 6, entry 54.
    const unsigned row = ((six & 0x20) >> 4) | (six & 1), column = (six >> 1) & 0xF;
    boxed = boxed << 4 | Boxes[i][row * 16 + column];
  }
  return Permute(boxed, 32, RoundPermutation);
}

std::uint64_t Block(std::uint64_t block, const std::array<std::uint64_t, 16>& keys, bool encrypt) {
  const std::uint64_t permuted = Permute(block, 64, InitialPermutation);
  std::uint64_t left = permuted >> 32, right = permuted & 0xFFFFFFFFu;
  for (int round = 0; round < 16; ++round) {
    // Decryption runs the same rounds with the subkeys in reverse order.
    const std::uint64_t next = left ^ Feistel(right, keys[encrypt ? round : 15 - round]);
    left = right;
    right = next;
  }
  // The halves are joined in swapped order, which undoes the last round's exchange; without it,
  // reversing the subkeys would not restore the input.
  return Permute(right << 32 | left, 64, FinalPermutation);
}

// Each 8-byte block is handled independently. Bytes after the last whole block would come out as
// zeros, so both callers pass a multiple of 8.
std::string Blocks(std::string_view bytes, std::string_view key, bool encrypt) {
  const auto keys = Subkeys(key);
  std::string out(bytes.size(), '\0');
  for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t b = 0;
    for (int i = 0; i < 8; ++i) b = b << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    b = Block(b, keys, encrypt);
    for (int i = 0; i < 8; ++i) out[at + i] = static_cast<char>(b >> (56 - 8 * i));
  }
  return out;
}

}  // namespace

std::string DesEncrypt(std::string_view bytes, std::string_view key) {
  std::string padded(bytes);
  // Between 1 and 8: 5 bytes get 3 more, and 8 bytes get a whole block of 8, so the last byte of
  // the plain text is a pad count in every case.
  const std::size_t pad = 8 - bytes.size() % 8;
  padded.append(pad, static_cast<char>(pad));
  return Blocks(padded, key, true);
}

std::optional<std::string> DesDecrypt(std::string_view bytes, std::string_view key) {
  // Even an empty text encrypts to 8 bytes, so empty input is an error; the check also makes
  // back() below valid.
  if (bytes.empty() || bytes.size() % 8 != 0) return std::nullopt;
  std::string plain = Blocks(bytes, key, false);
  const auto pad = static_cast<std::uint8_t>(plain.back());
  // Checked before the loop, because a pad above 8 could exceed the text and wrap the unsigned
  // start index.
  if (pad < 1 || pad > 8) return std::nullopt;
  for (std::size_t i = plain.size() - pad; i < plain.size(); ++i)
    if (static_cast<std::uint8_t>(plain[i]) != pad) return std::nullopt;
  plain.resize(plain.size() - pad);
  return plain;
}

}  // namespace publisher::portable
