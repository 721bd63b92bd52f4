#pragma once
// The game's settings for one toolkit tween (TweenPosition, TweenScale, ...): the tween it
// configures is the nearest toolkit tween listed before it on the same node (else the first
// one after it). When it is created it wires the tween up:
//   _onOpen  - a TweenOpen on the node replays the tween each time the node is shown
//              (and, with isPlayerPause, obeys the player-pause switch);
//   _onClick - a click on the node's button restarts the tween;
//   isNewLoop - the tween takes part in the node's TweenLoop cycle (one is added if missing).
// Layout type "TweenSettings"; fields "triggerType" (a TweentriggerType name), "isNewLoop",
// "isPlayerPause", "triggerGroup", "audioName".
#include <string>

#include "platform/component.h"

namespace platform {
class UITweener;
}

namespace ui {

enum class TweentriggerType { NON = 0, _selected = 1, _unSelect = 2, _onClick = 3, _onOpen = 4, _onRefresh = 5 };

class TweenSettings final : public platform::Component {
 public:
  TweentriggerType triggerType = TweentriggerType::NON;
  bool isNewLoop = false;
  bool isPlayerPause = false;
  // Carried for the art tools; they change nothing when the tween is created.
  int triggerGroup = 0;
  std::string audioName;

  // Null when the node has no toolkit tween.
  platform::UITweener* Tweener() const;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;
};

}  // namespace ui
