#include "battle/run_assets.h"

#include <array>

#include "battle/battle_end_ui.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/prefab.h"
#include "ui/ui_manager.h"

namespace battle {

namespace {

// The pooled objects a run asks for only after its set-up (the boxes and the finish marker
// appear as the road streams); the first road, enemies and gun are made at the set-up.
constexpr std::array<const char*, 6> TakenDuringTheRun = {
    "Item/Bomb",
    "Effect/eff_shoot",
    "Effect/Blood",
    "Effect/FTEM_Explosion03",
    "Prefabs/Enemy/ObsBox",
    "Prefabs/Enemy/Target",
};

}  // namespace

void ReadRunAssets() {
  platform::Prefabs& prefabs = platform::Engine::Current().GetPrefabs();
  platform::Node* shelf = platform::Node::Create("RunAssets");
  shelf->SetActive(false);
  for (const char* path : TakenDuringTheRun)
    if (prefabs.Exists(path)) prefabs.Instantiate(path, shelf);
  platform::Node::Destroy(shelf);
  ui::UIManager::Instance().Preload<BattleEndUI>();
}

}  // namespace battle
