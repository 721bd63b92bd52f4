#pragma once
// The lucky wheel's rules: six weighted prizes, the draw, the turn and what a prize pays.
// The screen only shows and forwards; everything a player could dispute lives here.
//
// A spin picks its prize before the wheel moves: each id goes into the pool as many times
// as its weight and one pool entry is drawn uniformly, so prize i comes up weight_i / 10 of
// the time. The wheel then turns 30 full turns plus the prize's segment angle, covering
// 2 x frame time of the remaining angle each frame, and rests within 1 degree of its end.
#include <array>
#include <vector>

#include "core/item_type.h"

namespace platform {
class Random;
}

namespace economy {

class MergeLevelDataModule;

class LuckyWheel {
 public:
  enum class RewardType { Box = 0, Diamond = 1, Energy = 2, Gold = 3 };
  struct Prize {
    int rewardId;
    RewardType type;
    int rewardNum;    // guns in a box, diamonds, energy, or seconds of board income
    int probability;  // weight
  };
  struct Payout {
    core::ItemType item;
    double amount;
  };

  static constexpr int diamondCost = 20;
  static constexpr int rotateTotal = 30;
  static constexpr float SegmentDegrees = 60;
  static constexpr float RestDegrees = 1;
  static constexpr int PrizeCount = 6;
  static constexpr std::array<Prize, PrizeCount> DicRewardTable{{
      {1, RewardType::Gold, 300, 2},
      {2, RewardType::Diamond, 5, 1},
      {3, RewardType::Gold, 300, 2},
      {4, RewardType::Energy, 5, 2},
      {5, RewardType::Gold, 600, 1},
      {6, RewardType::Box, 8, 2},
  }};

  // Prize `rewardId` (1..6); the first prize for an id outside the table.
  static const Prize& PrizeOf(int rewardId);
  // The segment's own angle: (id - 1) x 60 degrees.
  static float SegmentAngle(int rewardId) {
    return static_cast<float>(PrizeOf(rewardId).rewardId - 1) * SegmentDegrees;
  }

  // Empties `pool` and fills it with every id, weight times, in table order.
  static void FillPool(std::vector<int>& pool);
  // One uniform draw from the pool; 1 for an empty pool.
  static int Draw(const std::vector<int>& pool, platform::Random& random);
  static bool CanPayDiamonds(double diamonds) { return diamonds >= diamondCost; }

  static float EndAngle(int rewardId) { return SegmentAngle(rewardId) + rotateTotal * 360.0f; }
  // The angle after one frame of `dt` seconds.
  static float Turn(float tempAngle, float endAngle, float dt);
  static bool AtRest(float tempAngle, float endAngle);

  // Seconds of the board's income at this moment, boosted while double income runs.
  static double GoldIncome(const MergeLevelDataModule& board, int seconds);
  // What the prize pays now: the item kind and the amount (gold reckoned from the board).
  static Payout PayoutOf(const Prize& prize, const MergeLevelDataModule& board);
};

}  // namespace economy
