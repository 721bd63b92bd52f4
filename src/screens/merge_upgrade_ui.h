#pragma once
// The occasional offer after an ordinary merge: watch a video and the merged gun becomes a
// gun two levels higher. Shows the offered gun ("UpgradeWeapItem") beside the merged one
// ("MergeWeapItem"), each with "Icon", "Name/WeapName" and "picLevel/lblLevel". Closing
// keeps the ordinary merge. While it shows, auto-merge waits (MainUI::IsOpenMergeUpgrade).
#include <array>

#include "ui/ui_base.h"

namespace platform {
class Node;
namespace widgets {
class Image;
class Text;
}  // namespace widgets
}  // namespace platform

namespace screens {

class MergeUpgradeUI final : public ui::UIBase {
 public:
  static constexpr int UpgradeStep = 2;

  struct GunItem {
    platform::Node* obj = nullptr;
    platform::widgets::Image* picIcon = nullptr;
    platform::widgets::Text* lblName = nullptr;
    platform::widgets::Text* lblLevel = nullptr;
    void Init();
    void Show(int lvl);
  };

  using ui::UIBase::Show;
  // The offer for the gun now in board cell `elementItemIndex`.
  void Show(int elementItemIndex);
  void OnBtnUpgradeClick();
  void OnBtnCloseClick();
  // The video was watched: the cell gets the offered gun.
  void DoReward();

  int MergeLevel() const { return mergeLevel; }
  int UpgradeLevel() const { return upgradeLevel; }
  int Index() const { return elementItemIndex; }

 protected:
  void OnCreate() override;
  void OnClose() override;

 private:
  std::array<GunItem, 2> GunItems{};
  platform::widgets::Button* btnUpgrade = nullptr;
  platform::widgets::Button* btnClose = nullptr;
  int mergeLevel = 0;
  int upgradeLevel = 0;
  int elementItemIndex = 0;
};

}  // namespace screens
