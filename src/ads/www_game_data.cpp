/*
 * Fetches the tuning document once and applies it on the main loop. Start launches the Fetch
 * routine, which polls the request each time the loop checks its condition, then passes the
 * finished result to Received. Received parses the body and calls Apply, turning exceptions from
 * either into a warning.
 */
#include "ads/www_game_data.h"

#include <exception>
#include <stdexcept>

#include "ads/http_fetch.h"
#include "ads/sdk_manager.h"
#include "ads/wjson_game_url.h"
#include "core/data_config.h"
#include "core/static_instance.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"

namespace ads {

// A start scene loaded again brings a second copy: it goes, and the document is not fetched again.
void WWWGameData::Awake() { owner_ = core::StaticInstance<WWWGameData>::Claim(*this); }

void WWWGameData::Start() {
  if (owner_) StartRoutine(Fetch(), "Fetch");
}

// The four values are copied before the banner is considered, so a missing SDKManager throws with
// the tuning already in place.
void WWWGameData::Apply(const WJsonGameURL& doc) {
  core::DataConfig::winTimes = doc.winTimes;
  core::DataConfig::interialTimes = doc.interialTimes;
  core::DataConfig::OpenInterial = doc.OpenInterial;
  core::DataConfig::InterialLvl = doc.InterialLvl;
  if (doc.BannerState != 1) return;
  SDKManager* sdk = SDKManager::Instance();
  if (!sdk) throw std::runtime_error("no SDKManager to start the banner");
  sdk->LoadBanner();
}

platform::Routine WWWGameData::Fetch() {
  if (url.empty()) {
    platform::Log::Info("WWWGameData: no tuning address in this run; the built-in values stay");
    done_ = true;
    co_return;
  }
  // This handle lives in the coroutine across the wait and keeps the raw pointer below valid.
  std::shared_ptr<HttpFetch> fetch = HttpFetch::Start(url, timeoutSeconds);
  // The condition borrows the request: owners inside a co_await's temporary are released
  // twice by GCC 12.
  const HttpFetch* request = fetch.get();
  co_await platform::WaitUntil{[request] { return request->Ready(); }};
  Received(*fetch);
  done_ = true;
}

// Takes the result out of the request, so it can be called only once per fetch.
void WWWGameData::Received(HttpFetch& fetch) {
  const HttpResult result = fetch.Take();
  if (!result.ok) {
    platform::Log::Warning("WWWGameData: " + url + ": " + result.error);
    return;
  }
  try {
    Apply(WJsonGameURL::FromJson(result.body));
    platform::Log::Info("WWWGameData: tuning applied from " + url);
  } catch (const std::exception& e) {
    platform::Log::Warning("WWWGameData: " + url + ": " + e.what());
  }
}

}  // namespace ads
