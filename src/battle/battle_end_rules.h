#pragma once
// What the battle's result screen shows and pays, apart from the screen: the video
// multiplier, the texts, the payment of each way out and whether a loss is revived for free.
#include <string>

namespace platform {
class Random;
}

namespace battle {

struct BattleEndRules {
  static constexpr int MinVideoMultiplier = 2;
  static constexpr int MaxVideoMultiplier = 7;  // inclusive
  static constexpr int Won = 1;
  static constexpr int Lost = 0;
  static constexpr const char* CollectText = "COLLECT";
  static constexpr const char* LeaveText = "LEAVE";

  struct Payment {
    double gold = 0;
    double diamonds = 0;
    bool operator==(const Payment&) const = default;
  };

  // The video's multiplier of the gold, drawn each time the screen opens.
  static int DrawVideoMultiplier(platform::Random& random);
  // A reward line: "X" and the amount in the short number format ("X1.5K").
  static std::string AmountText(double num);
  // "X" and the multiplier in decimal ("X5").
  static std::string MultiplierText(int adP);
  // The caption of the one button always shown: collect a win, leave a loss.
  static const char* RewardButtonText(int result) { return result == Won ? CollectText : LeaveText; }
  // A win pays the gold (times adP after a watched video) and the diamonds; a loss nothing.
  static Payment Pay(int result, double total, double diamonds, int adP, bool watchedVideo);
  // A loss on a level that still teaches steering (1 to A_Guide_Move_Level) is revived at
  // once, without showing the screen: a new player cannot be stuck.
  static bool IsFreeRevive(int result, int level);
};

}  // namespace battle
