#pragma once
// The lucky wheel: six prizes on a wheel ("GroupRotate") that a spin turns to the prize
// drawn before it moves. A spin costs 20 diamonds or one video; while the wheel turns no
// button answers. When it rests, the reward popup shows the prize and its closing pays it
// and closes the wheel. Nothing of the wheel is stored. The rules are economy::LuckyWheel.
#include <array>
#include <vector>

#include "core/event_data.h"
#include "economy/lucky_wheel.h"
#include "ui/ui_base.h"

namespace platform {
class Node;
namespace widgets {
class Image;
class Text;
}  // namespace widgets
}  // namespace platform

namespace screens {

class TurntableUI final : public ui::UIBase {
 public:
  using RewardType = economy::LuckyWheel::RewardType;
  struct RewardItem {
    int rewardId = 0;
    platform::Node* obj = nullptr;
    platform::widgets::Image* picIcon = nullptr;
    platform::widgets::Text* lblInfo = nullptr;
    float tempAngle = 0;
    RewardType type = RewardType::Gold;
    int rewardNum = 0;
    int probability = 0;
  };

  void RefreshRewardItem();
  void OnBtnDiamondStartClick();
  void OnBtnVideoStartClick();
  void OnBtnCloseClick();
  void OnStartRotate();

  bool IsRotate() const { return isRotate; }
  int RewardId() const { return rewardId; }
  float Angle() const { return tempAngle; }
  const std::array<RewardItem, economy::LuckyWheel::PrizeCount>& Items() const { return RewardItems; }

 protected:
  void OnCreate() override;
  void OnOpen() override;
  void OnActive() override;
  void OnDisActive() override;
  void OnClose() override;
  void Update() override;

 private:
  void OnChangeGold(const core::EventData&);
  void OnChangeDiamon(const core::EventData&);
  void OnChangeEnergy(const core::EventData&);
  void RotateEnd();
  void SendReward();
  void SetButtons(bool idle);

  platform::widgets::Text* lblDiamond = nullptr;
  platform::widgets::Text* lblGold = nullptr;
  platform::widgets::Text* lblEnergyTotal = nullptr;
  platform::widgets::Button* btnVideoStart = nullptr;
  platform::widgets::Button* btnDiamondStart = nullptr;
  platform::widgets::Button* btnClose = nullptr;
  platform::Node* groupRotate = nullptr;
  std::array<RewardItem, economy::LuckyWheel::PrizeCount> RewardItems{};
  std::vector<int> listPool;
  int rewardId = 0;
  bool isRotate = false;
  float tempAngle = 0;
  float endAngle = 0;
};

}  // namespace screens
