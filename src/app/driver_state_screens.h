#pragma once
// The driver's view of the meta screens: `wheel`, `shop` and `weaponry` while those screens
// show, `result` for the open reward popup, `offlineGold` while the offline popup shows.
#include <nlohmann/json.hpp>

namespace app {

void CollectMetaScreens(nlohmann::json& s);

}  // namespace app
