/*
 * Checks how typed values are read from a layout's JSON into variables that already hold their
 * defaults. A reader is built from the JSON object and the component that owns the fields, and the
 * owner supplies the node name and layout path quoted in warnings. A good value replaces the
 * default, a missing one leaves it silently, and a malformed one leaves it with a single warning.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "platform/layout_fields.h"
#include "platform/motion/ease.h"
#include "platform/node.h"
#include "support/engine_fixture.h"

namespace {

using nlohmann::json;
using platform::Color;
using platform::Vector3;

class Probe final : public platform::Component {};

class LayoutFieldsReading : public testing_support::EngineFixture {
 protected:
  LayoutFieldsReading() {
    // The node name and source file set here are the ones the expected warning texts spell out.
    node = platform::Node::Create("Muzzle");
    node->sourceFile = "Prefabs/Gun/Gun_3";
    owner = node->AddComponent<Probe>();
  }
  platform::LayoutFields Fields(const json& fields) const { return {fields, *owner}; }
  // Exactly one warning, naming the layout, the node and `key`.
  void ExpectOneWarningNaming(const std::string& key) const {
    auto lines = log.Lines(platform::LogLevel::Warning);
    // A failed assertion returns from this helper only, which keeps lines[0] from being read when
    // the log is empty.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("layout Prefabs/Gun/Gun_3: node Muzzle: field '" + key + "'"), std::string::npos)
        << lines[0];
  }

  platform::Node* node = nullptr;
  Probe* owner = nullptr;
};

TEST_F(LayoutFieldsReading, WellFormedFieldsAreReadAndMissingOnesKeepTheDefault) {
  const json f = json::parse(R"({"pos": [1, 2, 3], "tint": [1, 0, 0], "count": 4,
                                 "path": [[0, 0, 0], [0, 1, 0]], "time": [0.5, 0]})");
  Vector3 pos, absent{7, 7, 7};
  Color tint{0, 0, 0, 0};
  int count = 0;
  std::vector<Vector3> path;
  std::vector<float> time;
  const auto fields = Fields(f);
  fields.Read("pos", pos);
  fields.Read("absent", absent);
  fields.Read("tint", tint);
  fields.Read("count", count);
  fields.Read("path", path);
  fields.Read("time", time);
  EXPECT_EQ(pos, (Vector3{1, 2, 3}));
  EXPECT_EQ(absent, (Vector3{7, 7, 7}));
  EXPECT_EQ(tint, (Color{1, 0, 0, 1})) << "alpha defaults to opaque";
  EXPECT_EQ(count, 4);
  EXPECT_EQ(path, (std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(time, (std::vector<float>{0.5f, 0.0f}));
  EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 0u);
}

struct Malformed {
  const char* value;
};

// Each malformed value warns once, naming the field, and leaves every kind of default as it was.
TEST_F(LayoutFieldsReading, AFieldOfTheWrongShapeWarnsOnceAndKeepsTheDefault) {
  // Each value is wrong for all three target types. The nested list has a good first point, which
  // must not replace the default when the second fails, and 2.5 must not be cut to 2 for the whole
  // number.
  for (const Malformed c : {Malformed{R"("far")"}, Malformed{"[1, 2]"}, Malformed{"[1, 2, 3, 4, 5]"},
                            Malformed{R"([[0, 0, 0], [1, "x", 0]])"}, Malformed{"2.5"}}) {
    SCOPED_TRACE(c.value);
    const json f = {{"v", json::parse(c.value)}};
    const auto fields = Fields(f);
    Vector3 v3{9, 9, 9};
    fields.Read("v", v3);
    EXPECT_EQ(v3, (Vector3{9, 9, 9}));
    std::vector<Vector3> points{{1, 1, 1}};
    fields.Read("v", points);
    EXPECT_EQ(points, (std::vector<Vector3>{{1, 1, 1}}));
    int whole = 3;
    fields.Read("v", whole);
    EXPECT_EQ(whole, 3);
    // Three reads of the same bad field give three warnings, one for each target type.
    EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "layout Prefabs/Gun/Gun_3: node Muzzle: field 'v'"));
    // Empties the log so that the next value's count starts from zero again.
    platform::Log::Clear();
  }
}

TEST_F(LayoutFieldsReading, AnEaseIsReadByItsOwnNameLookupAndAnUnknownNameKeepsTheDefault) {
  platform::Ease ease = platform::Ease::Linear;
  Fields({{"ease", "OutBack"}}).ReadEnum("ease", ease, platform::EaseFromName);
  EXPECT_EQ(ease, platform::Ease::OutBack);
  // The variable holds OutBack by now, so keeping the default means keeping its current value, not
  // going back to Linear.
  Fields({{"ease", "Wobbly"}}).ReadEnum("ease", ease, platform::EaseFromName);
  EXPECT_EQ(ease, platform::Ease::OutBack);
  ExpectOneWarningNaming("ease");
}

}  // namespace
