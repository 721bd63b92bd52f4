/*
 * Parses the battle frame's JSON, adds the crowd to the parsed tree as edited copies of its enemy,
 * and instantiates the tree once at the end.
 */
#include "support/battle_frame.h"

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/world/world_components.h"

namespace testing_support {

platform::Node* BuildBattleFrame(platform::Engine& engine, int crowd) {
  platform::RegisterWorldComponents(engine.GetRegistry());
  std::ifstream in(std::string(MUZZLE_TEST_SOURCE_DIR) + "/tests/support/battle_frame.json");
  nlohmann::json tree = nlohmann::json::parse(in);
  auto& children = tree["children"];
  nlohmann::json enemy;
  for (const auto& child : children)
    if (child["name"] == "Enemy1") enemy = child;
  for (int i = 0; i < crowd; ++i) {
    // Copied from `enemy`, not from a reference into `children`, whose elements push_back may
    // move.
    nlohmann::json copy = enemy;
    // For i = 0, 1, 2 x is -5, -1, 3 (range -5 to 5), and z grows by 1.6.
    copy["position"] = {-5.0 + (i * 37 % 11), -1.48, 14.0 + i * 1.6};
    auto& skins = copy["children"][1]["children"];
    skins[2]["components"][0]["mesh"] = "Models/Enemy1_Skin" + std::to_string(i % 6);
    children.push_back(copy);
  }
  return engine.GetPrefabs().Instantiate(std::make_shared<const nlohmann::json>(std::move(tree)), nullptr,
                                         "battle_frame");
}

}  // namespace testing_support
