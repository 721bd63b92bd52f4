#pragma once
// The popups that offer a reward for a rewarded video. Each has a close button ("CloseBtn")
// that pays nothing and a video button; the video's reward pays, then closes the popup.
// A reward that arrives once the popup is closed pays nothing, so no offer pays twice.
#include <string_view>

#include "ads/sdk_manager.h"
#include "platform/routine.h"
#include "ui/ui_base.h"

namespace platform::widgets {
class Text;
}

namespace screens {

class VideoOfferPopup : public ui::UIBase {
 public:
  void OnClickVideo();

 protected:
  VideoOfferPopup(ads::ADTrigger trigger, std::string_view videoButton)
      : trigger_(trigger), videoButton_(videoButton) {}
  void OnCreate() override;
  // Pays the reward; the popup closes after it.
  virtual void Pay() = 0;
  // What the popup does after closing on a paid video.
  virtual void AfterPaid() {}

 private:
  ads::ADTrigger trigger_;
  std::string_view videoButton_;
};

// Free gold: one purchase of the best gun the buy button offers.
class GetGoldUI final : public VideoOfferPopup {
 public:
  GetGoldUI() : VideoOfferPopup(ads::ADTrigger::GetGold, "GetBtn") {}
  double RewardNum() const { return rewardNum; }

 protected:
  void OnCreate() override;
  void OnOpen() override;
  void Pay() override;

 private:
  platform::widgets::Text* RewardNumT = nullptr;
  double rewardNum = 0;
};

// A gun box of 3 to 5 guns of random levels.
class GetBoxUI final : public VideoOfferPopup {
 public:
  GetBoxUI() : VideoOfferPopup(ads::ADTrigger::GetBox, "GetBtn") {}

 protected:
  void Pay() override;
};

// 5 energy, also above the cap; the text counts down to the next free point.
class AddEnergyUI final : public VideoOfferPopup {
 public:
  AddEnergyUI() : VideoOfferPopup(ads::ADTrigger::AddEnergy, "GetBtn") {}

 protected:
  void OnCreate() override;
  void OnOpen() override;
  void OnClose() override;
  void Pay() override;

 private:
  void ShowText();
  platform::Routine Countdown();

  platform::widgets::Text* RewardNumT = nullptr;
  platform::RoutineId countdown_ = 0;
};

// 300 s more of fivefold income.
class DoubleIncomeUI final : public VideoOfferPopup {
 public:
  DoubleIncomeUI() : VideoOfferPopup(ads::ADTrigger::DoubleIncome, "BuyBtn") {}

 protected:
  void Pay() override;
};

// 300 s more of auto-merge, which starts on the board at once.
class GetAutoMergeUI final : public VideoOfferPopup {
 public:
  static constexpr std::string_view TurnedOnText = "automatic merge is turned on !";
  GetAutoMergeUI() : VideoOfferPopup(ads::ADTrigger::AutoMerge, "GetBtn") {}

 protected:
  void Pay() override;
  void AfterPaid() override;
};

}  // namespace screens
