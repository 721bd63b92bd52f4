/*
 * Fills the component registry with the battle's component types, each paired with a text name.
 * The calls are independent of one another in this function; what matters is that each type is
 * paired with its own text. That text is a separate literal spelled exactly like the class,
 * "CaputreTools" included, so renaming a class does not change the name it is registered under,
 * and a mismatch between the two would still compile.
 */
#include "battle/battle_components.h"

#include "battle/camera_adjust.h"
#include "battle/dev_tools.h"
#include "battle/enemy_base.h"
#include "battle/bomb_item.h"
#include "battle/enemy_manager.h"
#include "battle/grass_item.h"
#include "battle/infrared.h"
#include "battle/level_reward_item.h"
#include "battle/map_ctrl.h"
#include "battle/move_ctrl.h"
#include "battle/obs.h"
#include "battle/player_rig.h"
#include "battle/scene_helpers.h"
#include "platform/component_registry.h"

namespace battle {

void RegisterBattleComponents(platform::ComponentRegistry& registry) {
  registry.Register<PlayerRig>("PlayerRig");
  registry.Register<MoveCtrl>("MoveCtrl");
  registry.Register<LevelRewardItem>("LevelRewardItem");
  registry.Register<Infrared>("Infrared");
  registry.Register<MapCtrl>("MapCtrl");
  registry.Register<GrassItem>("GrassItem");
  registry.Register<EnemyManager>("EnemyManager");
  registry.Register<EnemyBase>("EnemyBase");
  // The numbered enemies are registered one by one beside EnemyBase, so a further enemy class
  // needs its own line here to be in the registry through this function.
  registry.Register<Enemy1>("Enemy1");
  registry.Register<Enemy2>("Enemy2");
  registry.Register<Enemy3>("Enemy3");
  registry.Register<Enemy4>("Enemy4");
  registry.Register<Enemy5>("Enemy5");
  registry.Register<Enemy6>("Enemy6");
  registry.Register<Enemy7>("Enemy7");
  registry.Register<Enemy8>("Enemy8");
  registry.Register<Enemy9>("Enemy9");
  registry.Register<BombItem>("BombItem");
  registry.Register<ObsBox>("ObsBox");
  registry.Register<ObsTarget>("ObsTarget");
  registry.Register<CameraAdjust>("CameraAdjust");
  registry.Register<CameraViewCropping>("CameraViewCropping");
  registry.Register<AdjustPos>("AdjustPos");
  registry.Register<LookAtCamera>("LookAtCamera");
  registry.Register<FlowLight>("FlowLight");
  registry.Register<ParticlesMove>("ParticlesMove");
  registry.Register<CameraMove>("CameraMove");
  registry.Register<CaputreTools>("CaputreTools");
  registry.Register<FirstPerson>("FirstPerson");
  registry.Register<TestExplosionForce>("TestExplosionForce");
}

}  // namespace battle
