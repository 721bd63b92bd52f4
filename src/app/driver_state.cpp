#include "app/driver_state.h"

#include <charconv>
#include <cmath>

#include "app/game_host.h"
#include "platform/engine.h"

namespace app {

nlohmann::json CollectState(GameHost& host) {
  nlohmann::json s = nlohmann::json::object();
  s["running"] = host.Running();
  s["clock"] = host.NowTicks();
  if (!host.Running()) return s;
  platform::Engine& engine = host.GetEngine();
  s["scene"] = engine.GetScenes().ActiveScene().Name();
  s["timeScale"] = engine.GetTime().timeScale;
  s["frameCount"] = engine.GetTime().frameCount;
  return s;
}

const nlohmann::json* FindPath(const nlohmann::json& state, const std::string& path) {
  const nlohmann::json* node = &state;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t dot = path.find('.', start);
    std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (node->is_object()) {
      auto it = node->find(part);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else if (node->is_array()) {
      std::size_t index = 0;
      auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
      if (ec != std::errc() || end != part.data() + part.size() || index >= node->size()) return nullptr;
      node = &(*node)[index];
    } else {
      return nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return node;
}

std::string AsText(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

bool MatchesExpected(const nlohmann::json& actual, const std::string& expected) {
  if (actual.is_number()) {
    double want = 0;
    auto [end, ec] = std::from_chars(expected.data(), expected.data() + expected.size(), want);
    if (ec == std::errc() && end == expected.data() + expected.size()) {
      double got = actual.get<double>();
      return std::abs(got - want) <= 1e-9 * std::max(1.0, std::abs(want));
    }
  }
  return AsText(actual) == expected;
}

}  // namespace app
