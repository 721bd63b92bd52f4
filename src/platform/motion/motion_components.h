#pragma once
#include "platform/component_registry.h"

namespace platform {

// "TweenPosition", "TweenScale", "TweenRotation", "TweenAlpha", "TweenColor", "Animator".
void RegisterMotionComponents(ComponentRegistry& registry);

}  // namespace platform
