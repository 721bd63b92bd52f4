#pragma once
// The gold the board earned while the player was away: "RewardBtn" takes it, "VideoBtn"
// takes it times a multiplier of 2 to 7 drawn when the popup opens ("ADNumT"). There is no
// other way out, and the popup pays once: whichever comes first closes it. A settlement that
// comes while an offer is still untaken adds to it.
#include <functional>

#include "core/event_data.h"
#include "ui/ui_base.h"

namespace platform::widgets {
class Text;
}

namespace screens {

class OfflineUI final : public ui::UIBase {
 public:
  void Refresh(double num, std::function<void()> oncloseAC);
  void OnClickRewardBtn();
  void OnClickVideoBtn();

  double Total() const { return total; }
  int AdP() const { return adP; }

 protected:
  void OnCreate() override;
  void OnClose() override;

 private:
  void Pay(bool watchedVideo);

  platform::widgets::Text* RewardNumT = nullptr;
  platform::widgets::Text* ADNumT = nullptr;
  double total = 0;
  int adP = 2;
  bool unpaid_ = false;
};

class RemoveADUI final : public ui::UIBase {
 protected:
  void OnCreate() override;
  void OnActive() override;
  void OnDisActive() override;

 private:
  void OnPaySuccess(const core::EventData& data);
};

}  // namespace screens
