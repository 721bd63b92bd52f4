/*
 * Flies a grenade along a curve and sets off its explosion. OnPlay aims it and starts the tween,
 * Update keeps it facing the target while isMove is set, and the tween's end calls OnArrive, which
 * clears the flag and starts the Explode routine.
 */
#include "battle/bomb_item.h"

#include "battle/battle_effects.h"
#include "battle/enemy_manager.h"
#include "battle/map_object.h"
#include "core/sound_manager.h"
#include "platform/layout_fields.h"
#include "platform/motion/tween.h"
#include "platform/node.h"

namespace battle {

namespace {
constexpr float Arc = 1;
constexpr int PathResolution = 10;
constexpr double FuseSeconds = 0.1;
}  // namespace

// From (0, 1, 0) to (0, 0, 10) the middle point is (0, 1.5, 5).
std::array<platform::Vector3, 3> ThrowPath(platform::Vector3 from, platform::Vector3 target) {
  const platform::Vector3 middle = (from + target) * 0.5f + platform::Vector3{0, Arc, 0};
  return {from, middle, target};
}

void BombItem::OnPlay() {
  platform::Node& self = GetNode();
  const platform::Node* player = MapObject::Player();
  const platform::Vector3 origin = player ? player->Position() : self.Position();
  const platform::Vector3 ahead = player ? player->Forward() : platform::Vector3::Forward();
  // The distance counts from the player, though the flight starts at the grenade's own position.
  targetPos = origin + ahead * Distance;
  targetPos.y = 0;
  // The object is reused, so a tween left from an earlier throw must not move it or call OnArrive.
  platform::Tween::KillAll(&self);
  platform::Tween::Path(self, ThrowPath(self.Position(), targetPos), MoveDuration, platform::PathType::CatmullRom,
                        false, PathResolution)
      .SetEase(ease)
      .OnComplete([this] { OnArrive(); });
  isMove = true;
}

void BombItem::Update() {
  if (isMove) GetNode().LookAt(targetPos);
}

void BombItem::OnArrive() {
  isMove = false;
  StopRoutine("Explode");
  StartRoutine(Explode(), "Explode");
}

platform::Routine BombItem::Explode() {
  ExplosionAt(GetNode().Position());
  co_await platform::WaitSeconds{FuseSeconds};
  // Sound may be missing; the enemies die all the same.
  core::SoundManager* sound = core::SoundManager::Instance();
  if (sound) sound->Vibrate();
  EnemyManager::Instance()->KillAll();
  if (sound) sound->PlaySound(core::SoundManager::Sound::Boom, false);
}

void BombItem::Deserialize(const nlohmann::json& fields) {
  platform::LayoutFields f(fields, *this);
  f.Read("MoveDuration", MoveDuration);
  f.Read("Distance", Distance);
  f.ReadEnum("ease", ease, platform::EaseFromName);
}

}  // namespace battle
