// The feedback ciphers against vectors made with the openssl command line
// (openssl enc -des-ecb -K <hex of "k7!m2%q9"> -provider legacy -provider default | base64),
// RFC 1321 and RFC 4648 vectors, and the parameter block of a fixed device.
#include <gtest/gtest.h>

#include "publisher/encrypt_util.h"
#include "publisher/feedback_param_util.h"
#include "support/log_capture.h"

namespace {

using publisher::EncryptUtil;
using publisher::FeedbackParamUtil;

// DES takes exactly eight key bytes, and each character here supplies one. The Base64 texts in the
// cases below hold for this key only.
constexpr const char* Key = "k7!m2%q9";

struct DesCase {
  std::string name;
  std::string plain;
  std::string base64;
};
// googletest finds this by argument-dependent lookup and prints the case by name in failure output
// instead of dumping the bytes of the struct.
void PrintTo(const DesCase& c, std::ostream* os) { *os << c.name; }

class DesVectors : public ::testing::TestWithParam<DesCase> {};

TEST_P(DesVectors, EncryptMatchesTheVectorAndDecryptGivesThePlainTextBack) {
  const DesCase& c = GetParam();
  // Asserted first, so that a build without a usable DES provider stops here with a clear reason
  // instead of failing both comparisons.
  ASSERT_TRUE(EncryptUtil::DesAvailable());
  EXPECT_EQ(EncryptUtil::DesEncrypt(c.plain, Key), c.base64);
  // Decryption starts from the fixed vector and not from the cipher text just produced, so an
  // error that cancels out between the two directions still shows.
  EXPECT_EQ(EncryptUtil::DesDecrypt(c.base64, Key), c.plain);
}

// Padding adds one to eight bytes. "hello" is 5 bytes plus 3 of padding, one block, 12 Base64
// characters. "abcdefgh" already fills a block, so a second one made of padding follows: 16 bytes,
// 24 characters. The Chinese text checks that lengths are counted in UTF-8 bytes, not in
// characters.
INSTANTIATE_TEST_SUITE_P(EncryptUtil, DesVectors,
                         ::testing::Values(DesCase{"Empty", "", "ceag4sYo4TE="},  // one whole block of padding
                                           DesCase{"ShortOfABlock", "hello", "44JLwfJ3PEI="},
                                           DesCase{"ExactlyOneBlock", "abcdefgh", "JpeGt1ReMoRx5qDixijhMQ=="},
                                           DesCase{"ChineseUtf8", "意见\n用户评价星级:3",
                                                   "lvTg8b5VhC2G2uoBHkpjRRixWtCVWMEvXeM+Yf0WFjM="}),
                         [](const auto& info) { return info.param.name; });

TEST(EncryptUtil, RoundTripOfEveryLengthUpToThreeBlocks) {
  std::string text;
  for (int n = 0; n <= 24; ++n) {
    auto cipher = EncryptUtil::DesEncrypt(text, Key);
    // Stops before the dereferences below, which an empty optional would make undefined.
    ASSERT_TRUE(cipher);
    // The integer division gives the padded size: 7 characters make 8 bytes, 8 make 16 and 24 make
    // 32.
    EXPECT_EQ(EncryptUtil::Base64Decode(*cipher)->size(), (text.size() / 8 + 1) * 8) << n;
    EXPECT_EQ(EncryptUtil::DesDecrypt(*cipher, Key), text) << n;
    // The text grows at the end of the pass, so pass n works on exactly n letters and the first
    // one on the empty string.
    text += static_cast<char>('a' + n);
  }
}

TEST(EncryptUtil, ABadKeyOrCipherTextFailsWithAnErrorInsteadOfPassingTheTextOn) {
  // Created before the failing calls, since it has to be in place when their errors are logged.
  testing_support::LogCapture log;
  EXPECT_EQ(EncryptUtil::DesEncrypt("secret", "short"), std::nullopt);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "8 bytes"));
  // A key that is too long is refused like a short one, so it is not silently cut to its first
  // eight bytes.
  EXPECT_EQ(EncryptUtil::DesEncrypt("secret", "nine char"), std::nullopt);
  EXPECT_EQ(EncryptUtil::DesDecrypt("not base64!", Key), std::nullopt);
  // Valid Base64 whose last block does not unpad under this key.
  EXPECT_EQ(EncryptUtil::DesDecrypt("44JLwfJ3PEI=", "otherkey"), std::nullopt);
  EXPECT_EQ(EncryptUtil::DesDecrypt("YWJj", Key), std::nullopt);  // 3 bytes: not whole blocks
}

TEST(EncryptUtil, Base64MatchesTheStandardVectors) {
  // The lengths run through the three remainders of a 3-byte group: one byte left over ends in two
  // "=" signs, two bytes end in one, and a full group has none.
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(EncryptUtil::Base64Encode(plain), encoded);
    EXPECT_EQ(EncryptUtil::Base64Decode(encoded), plain);
  }
  // Three characters are not a whole group of four. The next text has the right length but holds a
  // sign outside the alphabet.
  EXPECT_EQ(EncryptUtil::Base64Decode("Zm9"), std::nullopt);
  EXPECT_EQ(EncryptUtil::Base64Decode("Zm9*"), std::nullopt);
  // The explicit length matters: built from the literal alone, the string would end at the first
  // NUL and be empty, which decodes without an error.
  EXPECT_EQ(EncryptUtil::Base64Decode(std::string("\0\0\0\0", 4)), std::nullopt);
}

TEST(EncryptUtil, UrlEncodeEscapesEverythingButTheUnreservedCharacters) {
  EXPECT_EQ(EncryptUtil::UrlEncode("aZ09-_.~"), "aZ09-_.~");
  // A space becomes %20 and not "+". The signs "+", "/" and "=" are the ones Base64 text can
  // contain, so they must come out escaped for such text to survive in a URL.
  EXPECT_EQ(EncryptUtil::UrlEncode("a+b/c=d e&f"), "a%2Bb%2Fc%3Dd%20e%26f");
  // One character, three UTF-8 bytes, each escaped on its own.
  EXPECT_EQ(EncryptUtil::UrlEncode("星"), "%E6%98%9F");
  EXPECT_EQ(EncryptUtil::UrlEncode(std::string("\0", 1)), "%00");
}

TEST(EncryptUtil, Md5MatchesTheStandardVectorsWholeAndInPieces) {
  EXPECT_EQ(EncryptUtil::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(EncryptUtil::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  const std::string fox = "The quick brown fox jumps over the lazy dog";
  EXPECT_EQ(EncryptUtil::Md5Hex(fox), "9e107d9d372bb6826bd81d3542a419d6");
  publisher::Md5 pieces;
  // The 43 characters go in as eight pieces of 5 and one of 3. Together they stay below MD5's
  // 64-byte block, so the object has to hold them all until the digest is asked for.
  for (std::size_t i = 0; i < fox.size(); i += 5)
    pieces.Update(fox.data() + i, std::min<std::size_t>(5, fox.size() - i));
  EXPECT_EQ(pieces.HexDigest(), "9e107d9d372bb6826bd81d3542a419d6");
}

// Values fixed by hand, so that the parameter text and its cipher text come out the same on any
// machine.
FeedbackParamUtil::Params FixedDevice() {
  FeedbackParamUtil::Params p;
  p.clientId = "0123456789abcdef0123456789abcdef";
  p.versionName = "1.0.5";
  p.model = "pixel 7";
  p.manufacturer = "google";
  p.os = "Android 14";
  p.locale = "en_us";
  p.packageName = "com.muzzle.run";
  return p;
}

TEST(FeedbackParamUtil, TheParameterTextListsTheHandledKeysInOrderWithoutALeadingAmpersand) {
  // The version code 10005 goes with version name 1.0.5, and the one locale value fills both ccode
  // and locale. The values stand unescaped at this stage, as the spaces in "pixel 7" and "Android
  // 14" show.
  EXPECT_EQ(FeedbackParamUtil::ParamText(42, FixedDevice()),
            "clientId=0123456789abcdef0123456789abcdef&pid=42&versionCode=10005&versionName=1.0.5&model=pixel 7"
            "&manufacturer=google&os=Android 14&ccode=en_us&locale=en_us&packageName=com.muzzle.run");
}

TEST(FeedbackParamUtil, GetCommonCodeIsTheEscapedBase64OfTheDesCipherText) {
  const auto code = FeedbackParamUtil::GetCommonCode(42, FixedDevice(), Key);
  ASSERT_TRUE(code);
  // The parameter text is 184 bytes, a whole number of blocks, so padding takes it to 192. That
  // divides by three, giving 256 Base64 characters with no "=" at the end; only "+" and "/" are
  // left to show up as %2B and %2F.
  EXPECT_EQ(*code,
            "dFF5k9fY0xnRDmipLsJTlA0iiTE9lQYvEPXKZBhru88NIokxPZUGLyp0QmW01y78BsUTtoP5rJsUiX3%2F%2F0YpDMZfK3iOavP3vfm"
            "xev13tSABkBShzS7Gyymp3by62KedB8228VmAq9216saw4cPpmcaiMPzCaEmGrjFg68itUTS3%2Fizt%2Fi8gssEaudj6FdA8YupVe"
            "HIlEQJRRsgxTdPQx3AhHA%2BvSxqCI0zEx6fuvu9aoGQzjpDxO3HmoOLGKOEx");
}

TEST(FeedbackParamUtil, AFailedEncryptionGivesNoCodeRatherThanTheParametersInTheClear) {
  testing_support::LogCapture log;
  // An empty key has the wrong length, so DES refuses it, and the empty result must travel up
  // through GetCommonCode.
  EXPECT_EQ(FeedbackParamUtil::GetCommonCode(42, FixedDevice(), ""), std::nullopt);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "EncryptUtil"));
}

}  // namespace
