/*
 * Ties each motion component type to a string key in the registry it is given, the key matching
 * the class name letter for letter.
 */
#include "platform/motion/motion_components.h"

#include "platform/motion/animator.h"
#include "platform/motion/ui_tweens.h"

namespace platform {

void RegisterMotionComponents(ComponentRegistry& registry) {
  registry.Register<TweenPosition>("TweenPosition");
  registry.Register<TweenScale>("TweenScale");
  registry.Register<TweenRotation>("TweenRotation");
  registry.Register<TweenAlpha>("TweenAlpha");
  registry.Register<TweenColor>("TweenColor");
  registry.Register<Animator>("Animator");
}

}  // namespace platform
