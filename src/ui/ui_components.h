#pragma once
#include "platform/component_registry.h"

namespace ui {

// The game's helper components for layouts and scenes: "SelfTween", "TweenLoop",
// "TweenOpen", "TweenSettings", "RandomPosTween", "RangeRandom", "OnButtonPress",
// "UGUICenterOnChild", "ScrollRectCenter".
void RegisterGameUiComponents(platform::ComponentRegistry& registry);

}  // namespace ui
