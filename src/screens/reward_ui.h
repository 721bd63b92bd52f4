#pragma once
// Shows what the player just received ("RewardImage", "RewardT") and closes itself after
// 5 s, or at once by "btnClose" or "GetBtn (1)". The callback given with the reward runs
// once when the popup closes (the lucky wheel pays its prize there); each Refresh replaces it.
#include <functional>

#include "core/item_type.h"
#include "platform/routine.h"
#include "ui/ui_base.h"

namespace platform::widgets {
class Image;
class Text;
}  // namespace platform::widgets

namespace screens {

class RewardUI final : public ui::UIBase {
 public:
  static constexpr double SelfCloseSeconds = 5;

  void Refresh(core::ItemType type, double num, std::function<void()> CloseCallBack);

  core::ItemType Type() const { return type_; }
  double Amount() const { return num_; }

 protected:
  void OnCreate() override;
  void OnClose() override;

 private:
  platform::Routine CloseLater();
  void CloseNow();

  std::function<void()> CloseCallBack;
  platform::widgets::Image* RewardImage = nullptr;
  platform::widgets::Text* RewardT = nullptr;
  platform::RoutineId selfClose_ = 0;
  core::ItemType type_ = core::ItemType::gold;
  double num_ = 0;
};

}  // namespace screens
