/*
 * Takes effects from the pool and turns them along the player's forward axis; an explosion is the
 * same spawn with its point shifted first.
 */
#include "battle/battle_effects.h"

#include "battle/map_object.h"
#include "core/pool_manager.h"
#include "platform/node.h"

namespace battle {

namespace {
constexpr const char* EffectPath = "Effect/";
}

platform::Node* EffectFacingPlayer(const char* name, platform::Vector3 at) {
  platform::Node* effect = core::PoolManager::Instance().GetPool(EffectPath, name, at);
  platform::Node* player = MapObject::Player();
  if (effect && player) effect->LookAt(effect->Position() + player->Forward());
  return effect;
}

platform::Node* ExplosionAt(platform::Vector3 at) {
  platform::Node* player = MapObject::Player();
  // Without a player the world's forward axis gives the shift, and the effect is not turned.
  const platform::Vector3 back = player ? player->Forward() : platform::Vector3::Forward();
  return EffectFacingPlayer("FTEM_Explosion03", at - back);
}

}  // namespace battle
