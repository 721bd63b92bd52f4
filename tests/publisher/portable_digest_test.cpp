/*
 * Runs the portable MD5, Base64 and DES over generated bytes and expects the same results as
 * EncryptUtil, which uses OpenSSL here. A few published vectors are checked as well, so that
 * agreement between the two is not the only evidence. The generators start from fixed seeds, which
 * makes a failing length repeatable. Malformed Base64 and damaged cipher text must give an empty
 * optional instead of partial output.
 */
#include "publisher/portable_digest.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "publisher/encrypt_util.h"

// The digests of builds without OpenSSL are held to OpenSSL's own results.
namespace {

using publisher::EncryptUtil;

// std::mt19937 yields the same numbers on every platform for a given seed. The mask keeps the low
// eight bits, so zero bytes and bytes above 127 turn up as well. The generator is passed by
// reference, so successive calls continue the sequence.
std::string RandomBytes(std::mt19937& random, std::size_t n) {
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

TEST(PortableDigest, Md5MatchesOpenSslAcrossBlockBoundaries) {
  std::mt19937 random(22);
  // MD5 appends one marker byte and an 8-byte length to the message. A tail of 55 bytes just fits
  // into a 64-byte block with them, while 56 needs another block; 119 and 120 are the same pair
  // one block later.
  for (std::size_t n : {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 4097}) {
    const std::string bytes = RandomBytes(random, n);
    publisher::portable::Md5 md5;
    md5.Update(bytes.data(), bytes.size());
    EXPECT_EQ(md5.HexDigest(), EncryptUtil::Md5Hex(bytes)) << n << " bytes";
  }
  publisher::portable::Md5 abc;
  abc.Update("abc", 3);
  EXPECT_EQ(abc.HexDigest(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(PortableDigest, Md5FedInPiecesEqualsOneFeed) {
  std::mt19937 random(7);
  const std::string bytes = RandomBytes(random, 300);
  publisher::portable::Md5 pieces;
  // The 300 bytes go in as eight pieces of 37 and one of 4. The second piece covers bytes 37 to 73
  // and so crosses the block end at 64, which tests carrying a partly filled block over to the
  // next call.
  for (std::size_t i = 0; i < bytes.size(); i += 37)
    pieces.Update(bytes.data() + i, std::min<std::size_t>(37, bytes.size() - i));
  const std::string first = pieces.HexDigest();
  EXPECT_EQ(first, EncryptUtil::Md5Hex(bytes));
  EXPECT_EQ(pieces.HexDigest(), first);  // reading the digest does not disturb the state
}

TEST(PortableDigest, Base64MatchesOpenSslBothWays) {
  std::mt19937 random(3);
  // Consecutive lengths cover the empty input and each of the three padding forms many times.
  for (std::size_t n = 0; n <= 40; ++n) {
    const std::string bytes = RandomBytes(random, n);
    const std::string text = publisher::portable::Base64Encode(bytes);
    EXPECT_EQ(text, EncryptUtil::Base64Encode(bytes)) << n << " bytes";
    EXPECT_EQ(publisher::portable::Base64Decode(text), EncryptUtil::Base64Decode(text)) << text;
    // Agreement with OpenSSL is not enough here: both decoders have to give back the original
    // bytes.
    EXPECT_EQ(publisher::portable::Base64Decode(text), bytes) << text;
  }
}

// "Q===" fails because a single character carries six bits, less than one byte. "QQ==QQ==" is two
// valid texts joined, which puts padding in the middle.
TEST(PortableDigest, Base64RefusesMalformedText) {
  // Padding only at the very end, at most two signs, nothing outside the alphabet.
  for (const char* text : {"abc", "ab!d", "QQ=A", "=QQQ", "Q===", "QQ==QQ==", "QUJD\n"})
    EXPECT_FALSE(publisher::portable::Base64Decode(text).has_value()) << text;
  EXPECT_EQ(publisher::portable::Base64Decode("QQ=="), "A");
  EXPECT_EQ(publisher::portable::Base64Decode("QUI="), "AB");
}

TEST(PortableDigest, DesMatchesTheStandardVectorAndOpenSsl) {
  // The textbook block: key 133457799BBCDFF1, plain 0123456789ABCDEF, cipher 85E813540F0AB405,
  // followed here by the padding block.
  const std::string key("\x13\x34\x57\x79\x9B\xBC\xDF\xF1", 8);
  const std::string plain("\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8);
  // Eight bytes of plain text encrypt to sixteen, so the result is cut to its first block before
  // it is compared.
  EXPECT_EQ(publisher::portable::DesEncrypt(plain, key).substr(0, 8),
            std::string("\x85\xE8\x13\x54\x0F\x0A\xB4\x05", 8));
  ASSERT_TRUE(EncryptUtil::DesAvailable());
  std::mt19937 random(46);
  for (std::size_t n : {0, 1, 7, 8, 9, 16, 33}) {
    const std::string bytes = RandomBytes(random, n), textKey = "Ab3$xY9z";
    const std::string cipher = publisher::portable::DesEncrypt(bytes, textKey);
    // The portable function returns raw cipher bytes and EncryptUtil returns Base64, so the raw
    // bytes are encoded first.
    EXPECT_EQ(publisher::portable::Base64Encode(cipher), EncryptUtil::DesEncrypt(bytes, textKey)) << n << " bytes";
    EXPECT_EQ(publisher::portable::DesDecrypt(cipher, textKey), bytes) << n << " bytes";
  }
}

TEST(PortableDigest, DesRefusesCipherTextThatIsCutOrBadlyPadded) {
  const std::string key = "Ab3$xY9z";
  const std::string cipher = publisher::portable::DesEncrypt("hello", key);
  // "hello" makes one block of 8 bytes; with 7 left no whole block remains.
  EXPECT_FALSE(publisher::portable::DesDecrypt(cipher.substr(0, 7), key).has_value());
  // Even an empty plain text encrypts to a block of padding, so an empty cipher text cannot be
  // valid.
  EXPECT_FALSE(publisher::portable::DesDecrypt("", key).has_value());
}

}  // namespace
