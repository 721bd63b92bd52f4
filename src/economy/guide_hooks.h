#pragma once
// The new-player guide overlay (NewUserUI) as the game manager and the board ask it. It
// lives in the UI layer above this one, so the app installs it (GameManager::SetGuide).
namespace platform {
class Node;
}

namespace economy {

class GuideHooks {
 public:
  virtual ~GuideHooks() = default;

  virtual void InitGuide() = 0;  // NewUserUI.Init, at the Start state
  virtual bool IsGuide(int index) = 0;
  virtual bool IsGuideComplete() = 0;
  // NewUserUI.ShowGuide: frames `target` (a widget's node) for step `index`.
  virtual void ShowGuide(int index, platform::Node* target) = 0;
  // NewUserUI.ShowGuide with two widgets: a drag hint from `from` to `to`.
  virtual void ShowGuideDrag(int index, platform::Node* from, platform::Node* to) = 0;
  // NewUserUI.CloseGuide: the step shown last counts as done.
  virtual void CloseGuide() = 0;
};

}  // namespace economy
