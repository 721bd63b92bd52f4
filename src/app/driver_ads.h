#pragma once
// The driver's commands for the simulated ad network and the publisher bridge:
//   ad ready on|off      fill on (a rewarded video is ready at once) or off
//   ad reward            the showing ad is watched to the end: reward, then close
//   ad close             the showing ad is closed early: no reward
//   ad auto on|off       every show answers itself (reward, then close) at the end of its frame
//   analytics [N]        the last N publisher-bridge calls, one JSON array of {"t","call","args"}
// and the `ads` part of `state`.
#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

namespace app {

class Driver;

void AddAdCommands(Driver& driver);
nlohmann::json CollectAds(platform::Engine& engine);

}  // namespace app
