#pragma once
// One reward line of the result screen: its icon (a sprite or a raw texture) and the
// amount. It holds the widgets, found among its children by these names; the screen fills them.
#include "platform/component.h"

namespace platform::widgets {
class Image;
class RawImage;
class Text;
}  // namespace platform::widgets

namespace battle {

class LevelRewardItem final : public platform::Component {
 public:
  platform::widgets::Image* icon = nullptr;
  platform::widgets::RawImage* rawIcon = nullptr;
  platform::widgets::Text* numT = nullptr;

 protected:
  void Awake() override;
};

}  // namespace battle
