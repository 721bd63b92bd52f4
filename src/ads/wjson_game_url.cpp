/*
 * Parses the tuning text and copies known keys over the struct's defaults.
 */
#include "ads/wjson_game_url.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace ads {

namespace {
template <class T>
void Read(const nlohmann::json& doc, const char* key, T& into) {
  // An absent key is skipped, but a present one must convert: null or text for a number throws,
  // and FromJson then returns nothing at all.
  if (auto it = doc.find(key); it != doc.end()) into = it->get<T>();
}
}  // namespace

WJsonGameURL WJsonGameURL::FromJson(std::string_view body) {
  const nlohmann::json doc = nlohmann::json::parse(body);
  if (!doc.is_object()) throw std::runtime_error("the document is not a JSON object");
  WJsonGameURL out;
  Read(doc, "BannerState", out.BannerState);
  Read(doc, "winTimes", out.winTimes);
  Read(doc, "interialTimes", out.interialTimes);
  Read(doc, "OpenInterial", out.OpenInterial);
  Read(doc, "InterialLvl", out.InterialLvl);
  return out;
}

}  // namespace ads
