/*
 * Pairs each UI helper component type with a text name in the registry passed in. Each name is a
 * separate literal that currently matches its class name, so renaming a C++ class does not change
 * the name it is registered under.
 */
#include "ui/ui_components.h"

#include "ui/on_button_press.h"
#include "ui/random_pos_tween.h"
#include "ui/range_random.h"
#include "ui/scroll_rect_center.h"
#include "ui/self_tween.h"
#include "ui/tween_loop.h"
#include "ui/tween_open.h"
#include "ui/tween_settings.h"
#include "ui/ugui_center_on_child.h"

namespace ui {

void RegisterGameUiComponents(platform::ComponentRegistry& registry) {
  registry.Register<SelfTween>("SelfTween");
  registry.Register<TweenLoop>("TweenLoop");
  registry.Register<TweenOpen>("TweenOpen");
  registry.Register<TweenSettings>("TweenSettings");
  registry.Register<RandomPosTween>("RandomPosTween");
  registry.Register<RangeRandom>("RangeRandom");
  registry.Register<OnButtonPress>("OnButtonPress");
  registry.Register<UGUICenterOnChild>("UGUICenterOnChild");
  registry.Register<ScrollRectCenter>("ScrollRectCenter");
}

}  // namespace ui
