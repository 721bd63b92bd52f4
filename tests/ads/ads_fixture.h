#pragma once
// A launched ad facade over the simulated network, with the tips screen for the "no video"
// prompt, on a fresh data folder.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_mediation_sdk.h"
#include "ads/sdk_manager.h"
#include "platform/node.h"
#include "platform/publisher_sdk.h"
#include "platform/simulated_ad_network.h"
#include "screens/register_screens.h"
#include "screens/tips_ui.h"
#include "support/screen_fixture.h"

namespace testing_support {

class AdsFixture : public ScreenFixture {
 protected:
  // Past the start-up: the interstitial asked for and loaded, a rewarded video ready.
  static constexpr int SettleFrames = 60;

  AdsFixture() { screens::RegisterScreens(Manager()); }

  void Launch(int frames = SettleFrames) {
    platform::Node::Create("SDKManager")->AddComponent<ads::SDKManager>();
    Step(frames);
  }
  ads::SDKManager& Sdk() { return *ads::SDKManager::Instance(); }
  platform::SimulatedAdNetwork& Net() { return engine->Service<platform::SimulatedAdNetwork>(); }
  std::string Prompt() {
    const auto* tips = Manager().GetUI<screens::TipsUI>();
    return tips ? tips->ShownText() : std::string();
  }
  // The bridge calls so far without their times: [call, args...] with each argument's value.
  std::vector<nlohmann::json> Calls() {
    std::vector<nlohmann::json> out;
    for (const auto& call : engine->Service<platform::PublisherSdk>().LastCalls(1000)) {
      nlohmann::json row = nlohmann::json::array({call["call"]});
      for (const auto& arg : call["args"]) row.push_back(arg["value"]);
      out.push_back(std::move(row));
    }
    return out;
  }
  std::size_t CallCount() { return engine->Service<platform::PublisherSdk>().LastCalls(100000).size(); }
  std::vector<nlohmann::json> CallsSince(std::size_t from) {
    auto all = Calls();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
  }
};

}  // namespace testing_support
