// The promotion click log: the type from the code, the record's fields (absent ones left
// out), the bundle's value types, and what reaches the click-log class.
#include <gtest/gtest.h>

#include "platform/publisher_sdk.h"
#include "publisher/click_helper.h"
#include "support/session_fixture.h"

namespace {

using publisher::ClickHelper;
using Type = ClickHelper::ClickType;

TEST(ClickHelper, TheTypeComesFromTheCodesFirstFourCharacters) {
  // The fourth character picks the type: 1, 2 and 3 are known and 4 is not. Codes shorter than
  // four characters give Unknown, and the comparison is case-sensitive.
  const std::vector<std::pair<std::string, Type>> cases{{"gc_10001", Type::GameCenter},
                                                        {"gc_1001", Type::GameCenter},
                                                        {"gc_20005", Type::Tessar},
                                                        {"gc_30003", Type::Splash},
                                                        {"gc_40001", Type::Unknown},
                                                        {"gc_", Type::Unknown},
                                                        {"", Type::Unknown},
                                                        {"GC_30001", Type::Unknown}};
  for (const auto& [name, type] : cases) EXPECT_EQ(ClickHelper::TypeOf(name), type) << name;
  EXPECT_EQ(ClickHelper::TypeName(Type::Tessar), "Tessar");
  EXPECT_EQ(ClickHelper::TypeName(Type::Unknown), "Unknown");
}

TEST(ClickHelper, TheRecordHoldsNameTypeAndOnlyTheFieldsGiven) {
  // The two nullopt arguments are the title and the installed packages, so title_s and
  // installed_pkg_s must be absent from the record.
  const auto record =
      ClickHelper::BuildRecord("gc_30003", Type::Splash, std::nullopt, "com.other", "label", "", std::nullopt, "main");
  // A Record is a sequence, so the order of the fields is compared too: the label comes before the
  // target package although the arguments are passed the other way round.
  const ClickHelper::Record expected{
      {"name_s", std::string("gc_30003")},    {"type_s", std::string("Splash")},
      {"game_label_s", std::string("label")}, {"target_pkg_name_s", std::string("com.other")},
      {"if_gpstore_s", std::string("")},      {"page_name_s", std::string("main")}};
  EXPECT_EQ(record, expected) << "an empty text is given; only a missing one is left out";
}

TEST(ClickHelper, EveryValueTypeGoesIntoTheBundleWithItsPutAndAnyOtherValueIsRefused) {
  // The long is 2 to the 40th, which would be lost if it were cut to 32 bits. 0.5 and 2.25 are
  // exact in binary, so plain equality works even after the float is widened.
  const ClickHelper::Record values{{"s", std::string("x")},
                                   {"i", std::int32_t{7}},
                                   {"l", std::int64_t{1} << 40},
                                   {"f", 0.5f},
                                   {"d", 2.25},
                                   {"b", true}};
  // The bundle has fewer number types than the record: the 32-bit 7 arrives as a 64-bit integer
  // and the float as a double.
  const platform::JavaBundle expected{{"s", std::string("x")},
                                      {"i", std::int64_t{7}},
                                      {"l", std::int64_t{1} << 40},
                                      {"f", 0.5},
                                      {"d", 2.25},
                                      {"b", true}};
  EXPECT_EQ(ClickHelper::ToBundle(values), expected);

  testing_support::LogCapture log;
  ClickHelper::Record withObject = values;
  // The bad value comes last, after six good ones, to show that the whole conversion is refused
  // rather than returning a partly filled bundle.
  withObject.emplace_back("listener", ClickHelper::NotAValue{});
  EXPECT_EQ(ClickHelper::ToBundle(withObject), std::nullopt);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Hashtable里只能放值类型, key=listener"));
}

// These calls end in the engine's PublisherSdk service, so they need a running session; the
// ClickHelper tests above do without one.
class ClickLog : public testing_support::SessionFixture {};

TEST_F(ClickLog, EventsAndClickTimesReachTheClickLogClass) {
  // No type is passed: LogEvent derives it from the code, so gc_20004 must be logged as Tessar.
  ClickHelper::LogEvent("gc_20004", "Title", "com.other", "label", "1", "a;b", "2");
  ClickHelper::RecordClickTime("com.other", 2);
  const auto calls = engine->Service<platform::PublisherSdk>().LastCalls(2);
  // Stops the test here if a call is absent, because the lines below index both entries. The older
  // call comes first.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]["call"], "LogEvent");
  EXPECT_EQ(calls[0]["args"][0]["type"], "android.os.Bundle");
  // JSON objects compare by key, so unlike in the Record test the order of the fields does not
  // matter here.
  EXPECT_EQ(calls[0]["args"][0]["value"], (nlohmann::json{{"name_s", "gc_20004"},
                                                          {"type_s", "Tessar"},
                                                          {"game_label_s", "label"},
                                                          {"title_s", "Title"},
                                                          {"target_pkg_name_s", "com.other"},
                                                          {"if_gpstore_s", "1"},
                                                          {"installed_pkg_s", "a;b"},
                                                          {"page_name_s", "2"}}));
  EXPECT_EQ(calls[1]["call"], "RecordClickTime");
  EXPECT_EQ(calls[1]["args"],
            (nlohmann::json::parse(R"([{"type":"String","value":"com.other"},{"type":"int","value":2}])")));
}

}  // namespace
