#pragma once
// The weapon's rules that do not need a scene: how each gun type fires, the damage of one
// hit and how a reload shares the reserve out to the magazine.
#include <optional>

#include "core/sound_manager.h"

namespace battle {

// The gun table's weapType.
enum class GunType : int { ShouQiang = 0, ChongFengQiang = 1, SanDanQiang = 2 };

struct GunFire {
  bool hitsAimed = false;  // an unknown type fires (and spends a bullet) but hits nothing
  bool spread = false;     // also every living enemy near the aimed one
  const char* animState = "Gun_03";
  std::optional<core::SoundManager::Sound> sound;
  bool firesWhileHeld = false;
};

GunFire GunFireOf(int weapType);

// One hit of a gun with attack `atk`: truncated toward zero (12.9 deals 12).
int HitDamage(float atk);

struct Magazine {
  int curBulletNum = 0;
  int total = 0;  // the reserve
};

// The refill of a reload: the magazine up to `clip` from the reserve, or all the reserve
// holds when that is less.
Magazine Refill(int clip, Magazine before);

// Seconds of a reload's first (magazine out) phase: a full reload lasts reloadTime with the
// refill's half second; 0 means the next frame.
float FirstReloadPhase(float reloadTime);

// The refill's half second, the whole of a short reload.
inline constexpr float RefillSeconds = 0.5f;

}  // namespace battle
