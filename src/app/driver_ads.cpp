/*
 * Gives scripts control of the simulated ad network and a view of its state and of the analytics
 * calls. CollectAds gathers the ad figures as one JSON object, and AddAdCommands registers "ad"
 * and "analytics" with the driver. Both commands fetch their service from the running engine on
 * every call, since the game may be quit and launched again between two commands.
 */
#include "app/driver_ads.h"

#include "ads/sdk_manager.h"
#include "app/driver.h"
#include "platform/prefs.h"
#include "platform/publisher_sdk.h"
#include "platform/simulated_ad_network.h"

namespace app {

namespace {

// Only the exact lower-case words are accepted; anything else is answered with the caller's usage
// text.
bool OnOff(const std::string& word, const char* usage) {
  if (word == "on") return true;
  if (word == "off") return false;
  throw DriverError{std::string("usage: ") + usage};
}

// Null means that no ad is showing.
const char* ShowingName(platform::SimulatedAdNetwork::Showing showing) {
  switch (showing) {
    case platform::SimulatedAdNetwork::Showing::Reward: return "reward";
    case platform::SimulatedAdNetwork::Showing::Interstitial: return "interstitial";
    case platform::SimulatedAdNetwork::Showing::None: break;
  }
  return nullptr;
}

}  // namespace

nlohmann::json CollectAds(platform::Engine& engine) {
  const platform::SimulatedAdNetwork& network = engine.Service<platform::SimulatedAdNetwork>();
  nlohmann::json ads = nlohmann::json::object();
  ads["rewardReady"] = network.IsRewardedVideoAvailable();
  ads["interstitialReady"] = network.IsInterstitialReady();
  ads["bannerShown"] = network.BannerShown();
  const char* showing = ShowingName(network.NowShowing());
  // The null pointer has to become a JSON null explicitly, because building a JSON string from a
  // null char pointer is undefined.
  ads["showing"] = showing ? nlohmann::json(showing) : nlohmann::json(nullptr);
  // A missing key reads as 0, and only the value 1 counts as ads removed.
  ads["noAds"] = engine.GetPrefs().GetInt(ads::SDKManager::NoAdsKey, 0) == 1;
  ads["fill"] = network.Fill();
  ads["auto"] = network.Auto();
  return ads;
}

void AddAdCommands(Driver& driver) {
  driver.Add("ad", [&driver](const Driver::Args& a) -> std::string {
    constexpr const char* usage = "ad ready on|off | ad reward | ad close | ad auto on|off";
    if (a.empty() || a.size() > 2) throw DriverError{std::string("usage: ") + usage};
    if (!driver.Host().Running()) throw DriverError{"the game is not running: use start first"};
    platform::SimulatedAdNetwork& network = driver.Host().GetEngine().Service<platform::SimulatedAdNetwork>();
    const std::string& what = a[0];
    // The word and the number of words are tested together, so "ad ready" without on or off, or
    // "ad reward on", falls through to the usage error and changes nothing.
    if (what == "ready" && a.size() == 2) {
      network.SetFill(OnOff(a[1], usage));
    } else if (what == "auto" && a.size() == 2) {
      network.SetAuto(OnOff(a[1], usage));
    } else if (what == "reward" && a.size() == 1) {
      // With no ad to finish this is an error, so a script that expected one stops here instead of
      // going on; close works the same way.
      if (!network.Finish()) throw DriverError{"ad reward: no ad is showing"};
    } else if (what == "close" && a.size() == 1) {
      if (!network.Close()) throw DriverError{"ad close: no ad is showing"};
    } else {
      throw DriverError{std::string("usage: ") + usage};
    }
    return "ok";
  });
  driver.Add("analytics", [&driver](const Driver::Args& a) {
    if (a.size() > 1) throw DriverError{"usage: analytics [N]"};
    const int n = a.empty() ? 20 : ParseInt(a[0]);
    // Checked before the cast to an unsigned count, where -1 would ask for an enormous number of
    // calls.
    if (n < 0) throw DriverError{"analytics needs a count of 0 or more"};
    if (!driver.Host().Running()) throw DriverError{"the game is not running: use start first"};
    return driver.Host().GetEngine().Service<platform::PublisherSdk>().LastCalls(static_cast<std::size_t>(n)).dump();
  });
}

}  // namespace app
