/*
 * Pure functions that the player's firing and reload code calls for their results, with no state
 * kept between calls.
 */
#include "battle/gun_rules.h"

#include <cmath>

namespace battle {

using Sound = core::SoundManager::Sound;

GunFire GunFireOf(int weapType) {
  switch (static_cast<GunType>(weapType)) {
    case GunType::ShouQiang: return {true, false, "Gun_03", Sound::ShouQiangFire, false};
    case GunType::ChongFengQiang: return {true, false, "Gun_02", Sound::Fire, true};
    case GunType::SanDanQiang: return {true, true, "Gun_03", Sound::PenZiFire, false};
  }
  return {};
}

int HitDamage(float atk) { return static_cast<int>(std::trunc(atk)); }

// With clip 30 and 5 loaded, need is 25: a reserve of 10 gives 15 and 0, a reserve of 40 gives 30
// and 15.
Magazine Refill(int clip, Magazine before) {
  const int need = clip - before.curBulletNum;
  if (before.total < need) return {before.curBulletNum + before.total, 0};
  return {clip, before.total - need};
}

float FirstReloadPhase(float reloadTime) {
  const float rest = reloadTime - RefillSeconds;
  return rest > 0 ? rest : 0;
}

}  // namespace battle
