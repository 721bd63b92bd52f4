/*
 * Finds the toolkit tween these settings belong to and attaches what will replay it. Awake takes
 * the tween from Tweener and, by triggerType and isNewLoop, adds a TweenOpen, listens to the
 * button or makes sure of a TweenLoop. The fields have to be filled before Awake, which reads them
 * once; the other trigger types attach nothing here.
 */
#include "ui/tween_settings.h"

#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/motion/ui_tweener.h"
#include "platform/node.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "ui/tween_loop.h"
#include "ui/tween_open.h"

namespace ui {

platform::UITweener* TweenSettings::Tweener() const {
  const platform::Node& node = GetNode();
  platform::UITweener* after = nullptr;
  bool passedSelf = false;
  platform::UITweener* before = nullptr;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    platform::Component* c = node.ComponentAt(i);
    if (c == this) {
      passedSelf = true;
      continue;
    }
    auto* tween = dynamic_cast<platform::UITweener*>(c);
    if (!tween) continue;
    // Ahead of this component each tween replaces the last, behind it only the first is kept.
    // Components A, B, this, C give B; this, C, D give C.
    if (!passedSelf)
      before = tween;
    else if (!after)
      after = tween;
  }
  return before ? before : after;
}

void TweenSettings::Awake() {
  platform::UITweener* tween = Tweener();
  if (!tween) {
    platform::Log::Warning("TweenSettings on " + GetNode().Name() + ": the node has no toolkit tween to set up");
    return;
  }
  platform::Node& node = GetNode();
  if (triggerType == TweentriggerType::_onOpen) {
    auto* open = node.AddComponent<TweenOpen>();
    open->InitTween(tween);
    if (isPlayerPause) open->AddPlayerPause();
  } else if (triggerType == TweentriggerType::_onClick) {
    if (auto* button = node.GetComponent<platform::widgets::Button>()) {
      // The listener may outlive the tween, so it holds a handle and a late click does nothing.
      button->onClick.AddListener([target = platform::Handle<platform::UITweener>(tween)] {
        if (platform::UITweener* t = target.Get()) {
          t->ResetToBeginning();
          t->PlayForward();
        }
      });
    }
  }
  // One TweenLoop gathers all looping tweens of the node, so a second one would replay the same
  // tweens again.
  if (isNewLoop && !node.GetComponent<TweenLoop>()) node.AddComponent<TweenLoop>();
}

void TweenSettings::Deserialize(const nlohmann::json& fields) {
  platform::LayoutFields f(fields, *this);
  using T = TweentriggerType;
  f.ReadEnum("triggerType", triggerType,
             {{"NON", T::NON},
              {"_selected", T::_selected},
              {"_unSelect", T::_unSelect},
              {"_onClick", T::_onClick},
              {"_onOpen", T::_onOpen},
              {"_onRefresh", T::_onRefresh}});
  f.Read("isNewLoop", isNewLoop);
  f.Read("isPlayerPause", isPlayerPause);
  f.Read("triggerGroup", triggerGroup);
  f.Read("audioName", audioName);
}

}  // namespace ui
