/*
 * Ties each UI component class to the name that creates it from layout data. Five types go through
 * RegisterCopyable and the others through Register, so a new type needs a choice between the two.
 */
#include "platform/ui/register_ui_components.h"

#include "platform/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace platform::widgets {

// The names are separate literals: renaming a class leaves existing layouts valid, while changing
// a string breaks the layouts that use it.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.RegisterCopyable<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.RegisterCopyable<Text>("Text");
  registry.RegisterCopyable<Image>("Image");
  registry.RegisterCopyable<RawImage>("RawImage");
  registry.RegisterCopyable<Button>("Button");
  registry.Register<Slider>("Slider");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  registry.Register<GridLayoutGroup>("GridLayoutGroup");
  registry.Register<ContentSizeFitter>("ContentSizeFitter");
  registry.Register<InputField>("InputField");
}

}  // namespace platform::widgets
