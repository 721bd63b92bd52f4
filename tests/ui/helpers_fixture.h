#pragma once
// An engine with the game's helper components registered, building nodes from layout
// descriptions written in the test, stepped in 1/60 s frames.
#include <memory>

#include <nlohmann/json.hpp>

#include "core/core_components.h"
#include "platform/engine.h"
#include "platform/motion/motion_components.h"
#include "platform/node.h"
#include "platform/prefab.h"
#include "platform/ui/register_ui_components.h"
#include "platform/world/world_components.h"
#include "support/session_fixture.h"
#include "ui/ui_components.h"

namespace helpers_test {

class HelpersFixture : public testing_support::SessionFixture {
 protected:
  HelpersFixture() {
    auto& registry = engine->GetRegistry();
    core::RegisterCoreComponents(registry);
    platform::RegisterMotionComponents(registry);
    platform::RegisterWorldComponents(registry);
    platform::widgets::RegisterUiComponents(registry);
    ui::RegisterGameUiComponents(registry);
  }

  platform::Node* Build(nlohmann::json tree, platform::Node* parent = nullptr) {
    auto doc = std::make_shared<const nlohmann::json>(std::move(tree));
    return engine->GetPrefabs().Instantiate(doc, parent, "test layout");
  }
  // Frames of 1/60 s until `seconds` have passed.
  void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
};

}  // namespace helpers_test
