/*
 * Dresses one ground tile each time the road lays it. Deserialize has to come before Awake, which
 * resolves the paths it read; the road is optional and its handle stays empty without a path. Init
 * must run at every laying, because a tile back from the pool may last have stood in another
 * column or worn another variant's materials.
 */
#include "battle/grass_item.h"

#include <cmath>

#include "battle/player_ctrl.h"
#include "battle/scene_material.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/world/mesh_renderer.h"

namespace battle {

namespace {
// Tiles stand 14 apart; the road's column is the one at x = 0.
constexpr float RoadHalfWidth = 1;
}  // namespace

void GrassItem::Deserialize(const nlohmann::json& f) {
  const platform::LayoutFields fields(f, *this);
  fields.Read("grass", grassPath_);
  fields.Read("ground", groundPath_);
  fields.Read("road", roadPath_);
  fields.Read("groundMesh", groundMesh_);
  fields.Read("roadsideMesh", roadsideMesh_);
}

void GrassItem::Awake() {
  grass = GetNode().Find(grassPath_);
  ground = GetNode().Find(groundPath_);
  if (!roadPath_.empty()) road = GetNode().Find(roadPath_);
}

void GrassItem::Init(bool first) {
  const PlayerCtrl& player = *PlayerCtrl::Instance();
  grassMaterial = first ? player.grassMat() : player.grassStaticMat();
  groundMaterial = player.groundMat();
  ApplyMaterial(grass.Get(), grassMaterial);
  ApplyMaterial(ground.Get(), groundMaterial);
  if (platform::Node* strip = road.Get()) {
    const bool onRoad = std::fabs(GetNode().Position().x) < RoadHalfWidth;
    strip->SetActive(onRoad);
    auto* renderer = ground.Get() ? ground->GetComponent<platform::MeshRenderer>() : nullptr;
    const std::string& mesh = onRoad ? roadsideMesh_ : groundMesh_;
    // The mesh is set only when it differs, so a reused tile in the same kind of column keeps its
    // own.
    if (renderer && !mesh.empty() && renderer->MeshPath() != mesh) renderer->SetMesh(mesh);
  }
}

}  // namespace battle
