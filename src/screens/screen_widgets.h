#pragma once
// Small widget chores every meta screen shares: switching a node only when it changes,
// writing a text only when it changes, the image of a button, and the stat numbers of a gun.
#include <string>
#include <string_view>

#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace screens {

inline void SetNodeActive(platform::Node* node, bool active) {
  if (node && node->ActiveSelf() != active) node->SetActive(active);
}
template <class C>
void SetNodeActive(C* widget, bool active) {
  if (widget) SetNodeActive(&widget->GetNode(), active);
}

inline void SetLabel(platform::widgets::Text* label, std::string_view text) {
  if (label && label->text != text) label->text = std::string(text);
}

inline platform::widgets::Image* ImageOfButton(platform::widgets::Button* btn) {
  return btn ? btn->GetNode().GetComponent<platform::widgets::Image>() : nullptr;
}

// A decimal with at most 7 significant digits and no trailing zeros (2.5, 100, 0.35).
std::string ShortDecimal(double value);

}  // namespace screens
