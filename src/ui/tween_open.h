#pragma once
// Replays one toolkit tween from its beginning each time the node is shown. Added by a
// tween's settings with the _onOpen trigger; a player-pause switch may freeze it.
#include "platform/component.h"
#include "platform/motion/ui_tweener.h"
#include "platform/object.h"

namespace ui {

class TweenOpen final : public platform::Component {
 public:
  platform::Handle<platform::UITweener> tween;
  bool isPausePlayer = false;

  // Adopts `m`, resets it to its beginning and plays it forward.
  void InitTween(platform::UITweener* m);
  void AddPlayerPause() { isPausePlayer = true; }
  // While the node is active: true freezes the tween where it stands, false plays it on.
  void e_PausePlayer(bool mValue);

 protected:
  void OnEnable() override;
};

}  // namespace ui
