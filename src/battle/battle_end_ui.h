#pragma once
// The result screen of a battle. A win shows the gold and diamond reward: "RewardBtn"
// collects it, "VideoBtn" collects the gold times adP (2 to 7, drawn at each opening) after
// a watched video. A loss offers a revive for a video ("VideoContinueBtn") or leaving
// ("RewardBtn"); on the levels that still teach steering the loss revives at once and the
// player never sees the screen. Closing runs the close action it was given (back to the
// board), at most once per Refresh and never for a revive. A video reward that arrives
// after the screen has been left pays or revives nothing.
#include <cstdint>
#include <functional>

#include "ui/ui_base.h"

namespace platform::widgets {
class Text;
}

namespace battle {

class LevelRewardItem;

class BattleEndUI final : public ui::UIBase {
 public:
  void Refresh(int result, double num, double diamond, std::function<void()> oncloseAC);
  void OnClickVideoBtn();
  void OnClickRewardBtn();
  void OnClickVideoContinueBtn();

  int Result() const { return result; }
  double Total() const { return total; }
  double DiamondValue() const { return diamondValue; }
  int AdP() const { return adP; }

 protected:
  void OnCreate() override;
  void OnOpen() override;
  void OnClose() override;

 private:
  // Pays a win (plain or after the video) and closes; nothing once this showing is over.
  void Collect(bool watchedVideo, std::uint64_t showing);
  void Revive(std::uint64_t showing);
  bool IsShowing(std::uint64_t showing) const;

  platform::widgets::Button* VideoBtn = nullptr;
  platform::widgets::Button* RewardBtn = nullptr;
  platform::widgets::Button* VideoContinueBtn = nullptr;
  LevelRewardItem* RewardItem = nullptr;
  LevelRewardItem* RewardDiamondItem = nullptr;
  double total = 0;
  platform::widgets::Text* ADNumT = nullptr;
  int adP = 2;
  platform::Node* objWin = nullptr;
  platform::Node* objLose = nullptr;
  double diamondValue = 0;
  int result = 0;
  platform::widgets::Text* rewardBtnText_ = nullptr;
  // Counts the Refreshes: a reward action belongs to the showing it was asked in.
  std::uint64_t showing_ = 0;
};

}  // namespace battle
