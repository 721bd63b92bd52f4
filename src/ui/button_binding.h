#pragma once
// The one way buttons are bound in code (screens and the widgets that are not screens).
#include <functional>

namespace platform::widgets {
class Button;
}

namespace ui {

// Removes every listener of the button's click (layout bindings and earlier calls alike)
// and adds one that runs `ac` (when not empty), then plays the click sound once when
// `isSound`. No guard against repeated clicks. An empty button is ignored.
void BindButton(platform::widgets::Button* btn, std::function<void()> ac, bool isSound);

// `ac` with its argument bound; empty when `ac` is.
template <class Ob>
std::function<void()> BindArgument(std::function<void(Ob)> ac, Ob ob) {
  if (!ac) return nullptr;
  return [ac = std::move(ac), ob = std::move(ob)] { ac(ob); };
}

}  // namespace ui
