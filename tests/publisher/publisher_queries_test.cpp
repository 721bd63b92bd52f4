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
  // Takes raw text and not a JSON value, so that a test can also write a damaged file. It has to
  // run before the first query of the attributes.
  void WriteCloud(const std::string& text) { std::ofstream(dir.Path() / "cloud.json") << text; }
};

struct CloudCase {
  std::string name;
  std::string cloud;  // empty: no file
  std::string text;   // answer to ("Splash", "none")
  int number;         // answer to ("Cards", 3)
  bool logged;        // one line says why the defaults answer
};
// Names the case in failure output, where googletest would otherwise print raw bytes.
void PrintTo(const CloudCase& c, std::ostream* os) { *os << c.name; }

class CloudAttributes : public PublisherQueries, public ::testing::WithParamInterface<CloudCase> {};

TEST_P(CloudAttributes, AnswerTheFileOrTheDefault) {
  const CloudCase& c = GetParam();
  // An empty text means that no file is created, which is a different case from a file with
  // nothing in it.
  if (!c.cloud.empty()) WriteCloud(c.cloud);
  // The type of the default chooses the kind of answer: text here, a number in the next line. The
  // string_view makes that choice explicit for the literal.
  EXPECT_EQ(CorvelSDK::GetCloudAttributeValue("Splash", std::string_view("none")), c.text);
  EXPECT_EQ(CorvelSDK::GetCloudAttributeValue("Cards", 3), c.number);
  // The line may come at either level, so both are searched, and the combined answer must also be
  // false where no line is expected.
  EXPECT_EQ(log.Contains(platform::LogLevel::Info, "cloud attribute") ||
                log.Contains(platform::LogLevel::Error, "cloud attribute"),
            c.logged);
}

// The first three cases have no usable object, so both questions get their defaults and the reason
// is logged. In the others the file is fine: the text "12" is read as the number 12, while "many"
// is no number and gives the default 3. An absent key or an unreadable value is not logged.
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
  // The id is 32 lowercase hexadecimal digits with no dashes or braces.
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(CorvelSDK::GetCID(), first);
  // Starting again discards what the engine held in memory, so the same id afterwards must have
  // come from storage.
  Relaunch();
  EXPECT_EQ(CorvelSDK::GetCID(), first);
}

TEST_F(PublisherQueries, ConsentAnswersComeFromTheBuildSettings) {
  // Both answers are checked because they differ: a bridge returning one constant for each query
  // would fail one of the two lines.
  EXPECT_FALSE(CorvelSDK::IsEurope());
  EXPECT_TRUE(CorvelSDK::IsPersonalizedAdAgree());
}

TEST_F(PublisherQueries, EveryQueryIsAlsoACallInTheFile) {
  CorvelSDK::GetCID();
  CorvelSDK::IsEurope();
  CorvelSDK::GetCloudAttributeValue("Cards", 3);
  // Asks for up to ten calls and gets three, so neither the launch nor the queries themselves
  // added others. They come back oldest first.
  const nlohmann::json calls = engine->Service<platform::PublisherSdk>().LastCalls(10);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0]["call"], "getCID");
  EXPECT_EQ(calls[1]["call"], "isEurope");
  EXPECT_EQ(calls[2]["call"], "getCloudAttributeValue");
  // The default goes out as text even for a number: the 3 arrives as a String argument "3".
  EXPECT_EQ(calls[2]["args"],
            nlohmann::json::parse(R"([{"type":"String","value":"Cards"},{"type":"String","value":"3"}])"));
}

// Maps and bundles reach the file as objects: a map in key order, a bundle in put order, an
// absent one empty.
TEST_F(PublisherQueries, MapsAndBundlesAreWrittenAsObjects) {
  // Given with "z" first, so an output in key order has to differ from the order written here. The
  // quotes and the line break in the second value test the escaping.
  const platform::JavaHashMap map{{"z", "last"}, {"a", "say \"hi\"\n"}};
  // The value types are spelled out so that each entry is stored as the intended kind: text, a
  // 64-bit integer, a fraction and a truth value.
  const platform::JavaBundle bundle{{"name_s", std::string("gc")}, {"count_l", std::int64_t{3}},
                                    {"ratio_d", 0.5}, {"seen_b", true}};
  auto& sdk = engine->Service<platform::PublisherSdk>();
  // The casts give the null pointers a type. A bare nullptr would not say whether a map or a
  // bundle is absent.
  sdk.CallStatic("send", {&map, &bundle, static_cast<const platform::JavaHashMap*>(nullptr),
                          static_cast<const platform::JavaBundle*>(nullptr)});
  const nlohmann::json calls = sdk.LastCalls(1);
  ASSERT_EQ(calls.size(), 1u);
  const nlohmann::json& args = calls[0]["args"];
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[0]["type"], "java.util.HashMap");
  // Compared as dumped text, which shows the quotes and the line break in their escaped form.
  EXPECT_EQ(args[0]["value"].dump(), R"({"a":"say \"hi\"\n","z":"last"})");
  EXPECT_EQ(args[1]["type"], "android.os.Bundle");
  EXPECT_EQ(args[1]["value"], nlohmann::json::parse(R"({"name_s":"gc","count_l":3,"ratio_d":0.5,"seen_b":true})"));
  // An absent map is written as {} and not as null, and the same holds for the absent bundle
  // below.
  EXPECT_EQ(args[2]["value"], nlohmann::json::object());
  EXPECT_EQ(args[3]["value"], nlohmann::json::object());
  // Parsed back, the keys come sorted: the put order stands on the line itself.
  std::ifstream file(sdk.AnalyticsPath());
  std::string line, last;
  while (std::getline(file, line)) last = line;
  EXPECT_NE(last.find(R"({"name_s":"gc","count_l":3,"ratio_d":0.5,"seen_b":true})"), std::string::npos) << last;
}

}  // namespace
