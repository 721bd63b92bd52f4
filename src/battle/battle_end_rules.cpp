/*
 * Works out a battle result's figures and texts and stores nothing, so the caller must keep the
 * drawn multiplier from showing it to paying with it.
 */
#include "battle/battle_end_rules.h"

#include "core/custom_tools.h"
#include "economy/game_manager.h"
#include "platform/random.h"

namespace battle {

int BattleEndRules::DrawVideoMultiplier(platform::Random& random) {
  return random.Range(MinVideoMultiplier, MaxVideoMultiplier + 1);
}

std::string BattleEndRules::AmountText(double num) { return "X" + core::CustomTools::FromatString(num); }

std::string BattleEndRules::MultiplierText(int adP) { return "X" + std::to_string(adP); }

BattleEndRules::Payment BattleEndRules::Pay(int result, double total, double diamonds, int adP, bool watchedVideo) {
  if (result != Won) return {};
  // With total 100 and adP 3 a watched video pays 300 gold; the diamonds are not multiplied.
  return {watchedVideo ? total * adP : total, diamonds};
}

bool BattleEndRules::IsFreeRevive(int result, int level) {
  return result == Lost && economy::GameManager::IsMoveGudeLevel_Re(level);
}

}  // namespace battle
