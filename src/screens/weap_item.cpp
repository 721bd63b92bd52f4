/*
 * Resolves the image from a path given in the layout and lets other screens set its sprite.
 */
#include "screens/weap_item.h"

#include <nlohmann/json.hpp>

#include "platform/ui/image.h"
#include "platform/ui/node_ref.h"

namespace screens {

void WeapItem::Deserialize(const nlohmann::json& fields) {
  // A missing or non-string field keeps the default path "Icon".
  if (auto it = fields.find("icon"); it != fields.end() && it->is_string()) iconPath_ = it->get<std::string>();
}

// Uses iconPath_, so the fields have to be read before this runs.
void WeapItem::Awake() { icon = platform::widgets::FindByPath<platform::widgets::Image>(*this, iconPath_, "icon"); }

void WeapItem::SetIcon(const std::string& sprite) {
  if (platform::widgets::Image* image = icon.Get()) image->sprite = sprite;
}

}  // namespace screens
