// The analytics file as the publisher would receive it, for one rewarded video.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ads_fixture.h"

namespace {

// A line that is not one complete JSON value makes parse throw and fails the test. A file that
// cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class AnalyticsLines : public testing_support::AdsFixture {};

TEST_F(AnalyticsLines, OneRewardedVideoFromRequestToRewardMatchesTheFixture) {
  Launch();
  const std::size_t before = CallCount();
  int rewards = 0;
  ads::SDKManager::RequestRewardVideo(ads::ADTrigger::AddEnergy, [&rewards] { ++rewards; });
  Net().Finish();
  Step();
  ASSERT_EQ(rewards, 1);

  std::vector<nlohmann::json> lines = ReadLines(data.Path() / "analytics.jsonl");
  ASSERT_GE(lines.size(), before);
  // Drops the start-up part of the file, which relies on one line being written for each bridge
  // call counted by CallCount.
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
  std::int64_t last = 0;
  for (nlohmann::json& line : lines) {
    ASSERT_TRUE(line["t"].is_number_integer()) << line.dump();
    // Equal times pass, since several calls can fall on the same instant; starting from 0 also
    // rejects a negative time.
    EXPECT_GE(line["t"].get<std::int64_t>(), last) << "times never go back";
    last = line["t"].get<std::int64_t>();
    line.erase("t");
  }
  EXPECT_EQ(lines,
            ReadLines(std::filesystem::path(MUZZLE_TEST_SOURCE_DIR) / "tests/ads/fixtures/rewarded_video.jsonl"));
}

TEST_F(AnalyticsLines, TextsAreEscapedSoEveryLineStaysOneJsonObject) {
  // Nothing is launched, so the file holds just the two lines of this event. An unescaped newline
  // would split a line in two and make the parse in ReadLines throw.
  ads::SDKManager::LogEvent("quote\"back\\slash\nnewline\ttab\x01", "");
  const std::vector<nlohmann::json> lines = ReadLines(data.Path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["args"][0]["value"], "quote\"back\\slash\nnewline\ttab\x01");
}

}  // namespace
