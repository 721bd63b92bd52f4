/*
 * Turns the prize table into a weighted draw, an eased rotation and a payout. An id from Draw
 * selects the segment to stop at and, through PrizeOf, the prize that PayoutOf converts. Nothing
 * is stored here: pool, angles and board come from the caller.
 */
#include "economy/lucky_wheel.h"

#include <algorithm>
#include <cmath>

#include "economy/merge_level_data_module.h"
#include "platform/random.h"

namespace economy {

const LuckyWheel::Prize& LuckyWheel::PrizeOf(int rewardId) {
  for (const Prize& prize : DicRewardTable)
    if (prize.rewardId == rewardId) return prize;
  return DicRewardTable.front();
}

void LuckyWheel::FillPool(std::vector<int>& pool) {
  pool.clear();
  // Weights 2, 1, 2, 2, 1, 2 give the ten entries 1 1 2 3 3 4 4 5 6 6.
  for (const Prize& prize : DicRewardTable)
    pool.insert(pool.end(), static_cast<std::size_t>(prize.probability), prize.rewardId);
}

int LuckyWheel::Draw(const std::vector<int>& pool, platform::Random& random) {
  if (pool.empty()) return DicRewardTable.front().rewardId;
  // Range excludes its upper end, so the index stays inside the pool.
  return pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
}

float LuckyWheel::Turn(float tempAngle, float endAngle, float dt) {
  // Capped at 1 so that a frame longer than half a second lands on endAngle instead of
  // overshooting.
  const float t = std::min(2.0f * dt, 1.0f);
  return tempAngle + (endAngle - tempAngle) * t;
}

bool LuckyWheel::AtRest(float tempAngle, float endAngle) { return std::fabs(tempAngle - endAngle) <= RestDegrees; }

double LuckyWheel::GoldIncome(const MergeLevelDataModule& board, int seconds) {
  return board.secGold() * board.DoubleIncomeTNum() * seconds;
}

LuckyWheel::Payout LuckyWheel::PayoutOf(const Prize& prize, const MergeLevelDataModule& board) {
  switch (prize.type) {
    case RewardType::Box: return {core::ItemType::GunBox, static_cast<double>(prize.rewardNum)};
    case RewardType::Diamond: return {core::ItemType::diamon, static_cast<double>(prize.rewardNum)};
    case RewardType::Energy: return {core::ItemType::Energy, static_cast<double>(prize.rewardNum)};
    // For gold, rewardNum is seconds of income, not an amount.
    case RewardType::Gold: return {core::ItemType::gold, GoldIncome(board, prize.rewardNum)};
  }
  return {core::ItemType::gold, 0};
}

}  // namespace economy
