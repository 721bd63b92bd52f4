#pragma once
// The HUD's two figures that are rules rather than art: when the ammunition panel blinks and
// how far the reload bar has filled.
namespace battle {

struct BattleHudRules {
  // Fewer bullets than this in the magazine blink the ammunition panel.
  static constexpr int LowAmmoBelow = 6;
  static constexpr bool IsLowAmmo(int curBulletNum) { return curBulletNum < LowAmmoBelow; }
  // Seconds since the reload started over the gun's reload time; a bar with no reload time is full.
  static constexpr float ReloadFill(float reloadNowTime, float reloadTimeTotal) {
    return reloadTimeTotal > 0 ? reloadNowTime / reloadTimeTotal : 1.0f;
  }
};

}  // namespace battle
