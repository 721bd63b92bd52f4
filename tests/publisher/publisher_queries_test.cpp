// The publisher bridge's queries over the desktop stand-in: cloud attributes from
// cloud.json, the install id, the consent answers from the build settings.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/publisher_sdk.h"
#include "publisher/corvel_sdk.h"
#include "support/session_fixture.h"

namespace {

using publisher::CorvelSDK;

class PublisherQueries : public testing_support::SessionFixture {
 protected:
  void WriteCloud(const std::string& text) { std::ofstream(dir.Path() / "cloud.json") << text; }
};

struct CloudCase {
  std::string name;
  std::string cloud;  // empty: no file
  std::string text;   // answer to ("Splash", "none")
  int number;         // answer to ("Cards", 3)
  bool logged;        // one line says why the defaults answer
};
void PrintTo(const CloudCase& c, std::ostream* os) { *os << c.name; }

class CloudAttributes : public PublisherQueries, public ::testing::WithParamInterface<CloudCase> {};

TEST_P(CloudAttributes, AnswerTheFileOrTheDefault) {
  const CloudCase& c = GetParam();
  if (!c.cloud.empty()) WriteCloud(c.cloud);
  EXPECT_EQ(CorvelSDK::GetCloudAttributeValue("Splash", std::string_view("none")), c.text);
  EXPECT_EQ(CorvelSDK::GetCloudAttributeValue("Cards", 3), c.number);
  EXPECT_EQ(log.Contains(platform::LogLevel::Info, "cloud attribute") ||
                log.Contains(platform::LogLevel::Error, "cloud attribute"),
            c.logged);
}

INSTANTIATE_TEST_SUITE_P(Publisher, CloudAttributes,
                         ::testing::Values(CloudCase{"NoFile", "", "none", 3, true},
                                           CloudCase{"Damaged", "{\"Splash\": ", "none", 3, true},
                                           CloudCase{"NotAnObject", "[1, 2]", "none", 3, true},
                                           CloudCase{"Values", R"({"Splash": "promo", "Cards": 7})", "promo", 7, false},
                                           CloudCase{"NumberAsText", R"({"Cards": "12"})", "none", 12, false},
                                           CloudCase{"NotANumber", R"({"Cards": "many"})", "none", 3, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PublisherQueries, TheInstallIdIsCreatedOnceAndKeptAcrossLaunches) {
  const std::string first = CorvelSDK::GetCID();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(CorvelSDK::GetCID(), first);
  Relaunch();
  EXPECT_EQ(CorvelSDK::GetCID(), first);
}

TEST_F(PublisherQueries, ConsentAnswersComeFromTheBuildSettings) {
  EXPECT_FALSE(CorvelSDK::IsEurope());
  EXPECT_TRUE(CorvelSDK::IsPersonalizedAdAgree());
}

TEST_F(PublisherQueries, EveryQueryIsAlsoACallInTheFile) {
  CorvelSDK::GetCID();
  CorvelSDK::IsEurope();
  CorvelSDK::GetCloudAttributeValue("Cards", 3);
  const nlohmann::json calls = engine->Service<platform::PublisherSdk>().LastCalls(10);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0]["call"], "getCID");
  EXPECT_EQ(calls[1]["call"], "isEurope");
  EXPECT_EQ(calls[2]["call"], "getCloudAttributeValue");
  EXPECT_EQ(calls[2]["args"],
            nlohmann::json::parse(R"([{"type":"String","value":"Cards"},{"type":"String","value":"3"}])"));
}

}  // namespace
