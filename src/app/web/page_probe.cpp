#include "app/web/page_probe.h"

#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/driver_pointer.h"
#include "app/driver_state.h"
#include "app/game_host.h"
#include "platform/prefs.h"

namespace app {

namespace {

GameHost* probed = nullptr;
std::string answer;  // kept until the next call: JavaScript copies it out first

}  // namespace

void ProbeGame(GameHost* game) { probed = game; }

}  // namespace app

extern "C" {

// The driver's `state` object as JSON text; "null" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* muzzle_state() {
  app::answer = app::probed ? app::CollectState(*app::probed).dump() : "null";
  return app::answer.c_str();
}

// [x, y] of the named node's centre in the reference screen (1080 x 1920, y up), or null.
EMSCRIPTEN_KEEPALIVE const char* muzzle_centre(const char* name) {
  const auto centre = app::ScreenCentreOfNamed(name ? name : "");
  app::answer = centre ? nlohmann::json::array({centre->x, centre->y}).dump() : "null";
  return app::answer.c_str();
}

// [left, bottom, right, top] of the named node's laid-out rectangle in the same pixels, or null.
EMSCRIPTEN_KEEPALIVE const char* muzzle_rect(const char* name) {
  const auto bounds = app::ScreenBoundsOfNamed(name ? name : "");
  app::answer = bounds ? nlohmann::json(*bounds).dump() : "null";
  return app::answer.c_str();
}

// Stores an int preference, as the driver's setpref does; false before the game runs.
EMSCRIPTEN_KEEPALIVE bool muzzle_setpref_int(const char* key, int value) {
  if (!app::probed || !key) return false;
  app::probed->GetPrefs().SetInt(key, value);
  return true;
}

}  // extern "C"
