// The promotion helpers: file digests, the array reader, the cloud attribute readers and the
// store link rewrite.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/link_opener.h"
#include "publisher/cloud_helper.h"
#include "publisher/utils.h"
#include "support/session_fixture.h"

namespace {

using publisher::Utils;

class PublisherUtils : public testing_support::SessionFixture {};

TEST_F(PublisherUtils, FileDigestsMatchOnlyTheExactLowercaseMd5) {
  const auto path = dir.Path() / "abc.bin";
  std::ofstream(path, std::ios::binary) << "abc";
  EXPECT_EQ(Utils::CalculateMD5Hash(path), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_TRUE(Utils::FileExists(path, "900150983cd24fb0d6963f7d28e17f72"));
  // The comparison is case sensitive: the same digest in capitals stands for the same sixteen
  // bytes and is still refused.
  EXPECT_FALSE(Utils::FileExists(path, "900150983CD24FB0D6963F7D28E17F72"));
  // An empty digest is a mismatch, not a request to check presence alone: the file is there and
  // readable, yet the answer is false.
  EXPECT_FALSE(Utils::FileExists(path, ""));
  EXPECT_FALSE(Utils::FileExists(dir.Path() / "none", "900150983cd24fb0d6963f7d28e17f72"));
  EXPECT_EQ(Utils::CalculateMD5Hash(dir.Path() / "none"), "");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "cannot read"));
}

TEST_F(PublisherUtils, FromJsonReadsArraysOnly) {
  auto cards = Utils::FromJson(R"([{"url": "a"}, {"url": "b"}])");
  ASSERT_TRUE(cards);
  EXPECT_EQ(cards->size(), 2u);
  EXPECT_EQ((*cards)[1]["url"], "b");
  EXPECT_EQ(Utils::FromJson("{}"), std::nullopt);
  EXPECT_EQ(Utils::FromJson("[1,"), std::nullopt);
  // The text closes its array early and goes on with more JSON, so a reader that stopped after [1]
  // would return one element; the whole text has to be one array.
  EXPECT_EQ(Utils::FromJson("[1]} , \"x\": [2"), std::nullopt) << "the wrapper cannot be broken out of";
}

TEST_F(PublisherUtils, CloudReadersFallBackToTheirDefaults) {
  std::ofstream(dir.Path() / "cloud.json") << R"({"On": "1", "Off": "0", "Two": "2", "Word": "yes", "Text": "hi"})";
  EXPECT_TRUE(publisher::CloudHelper::GetBool("On", false));
  EXPECT_FALSE(publisher::CloudHelper::GetBool("Off", true));
  EXPECT_FALSE(publisher::CloudHelper::GetBool("Two", true)) << "only 1 is true";
  // Word holds no number, so the default comes back, whereas Two parsed to 2 and gave false
  // although its default was true.
  EXPECT_TRUE(publisher::CloudHelper::GetBool("Word", true));
  EXPECT_TRUE(publisher::CloudHelper::GetBool("Missing", true));
  EXPECT_EQ(publisher::CloudHelper::GetInt("Two", 8), 2);
  EXPECT_EQ(publisher::CloudHelper::GetInt("Word", 8), 8);
  EXPECT_EQ(publisher::CloudHelper::GetString("Text", "none"), "hi");
  EXPECT_EQ(publisher::CloudHelper::GetString("Missing", "none"), "none");
}

TEST_F(PublisherUtils, StoreLinksBecomeTheStoresWebPageAndOnlyWebAddressesOpen) {
  // The base already ends in a slash, and the join must not double it before store; the package id
  // is carried over from the market link's query.
  EXPECT_EQ(platform::android::StoreWebAddress("market://details?id=com.other.game", "https://play.google.com/"),
            "https://play.google.com/store/apps/details?id=com.other.game");
  EXPECT_EQ(platform::android::StoreWebAddress("https://example.com/x", "https://play.google.com"),
            "https://example.com/x");
  // Zero says the link was taken; the log line is what proves that the rewritten web address, not
  // the market link, was passed on.
  EXPECT_EQ(platform::android::OpenUrl("market://details?id=com.other.game"), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                           "OpenUrl https://play.google.com/store/apps/details?id=com.other.game (headless"));
  EXPECT_EQ(platform::android::OpenUrl("file:///etc/passwd"), -1);
  EXPECT_EQ(platform::android::OpenUrl("--help"), -1);
}

}  // namespace
