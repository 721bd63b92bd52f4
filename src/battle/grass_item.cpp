#include "battle/grass_item.h"

#include "battle/player_ctrl.h"
#include "battle/scene_material.h"
#include "platform/layout_fields.h"
#include "platform/node.h"

namespace battle {

void GrassItem::Deserialize(const nlohmann::json& f) {
  const platform::LayoutFields fields(f, *this);
  fields.Read("grass", grassPath_);
  fields.Read("ground", groundPath_);
}

void GrassItem::Awake() {
  grass = GetNode().Find(grassPath_);
  ground = GetNode().Find(groundPath_);
}

void GrassItem::Init(bool first) {
  const PlayerCtrl& player = *PlayerCtrl::Instance();
  grassMaterial = first ? player.grassMat() : player.grassStaticMat();
  groundMaterial = player.groundMat();
  ApplyMaterial(grass.Get(), grassMaterial);
  ApplyMaterial(ground.Get(), groundMaterial);
}

}  // namespace battle
