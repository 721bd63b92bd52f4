/*
 * Finds a reward line's three widgets by child name on Awake; a child that is absent or lacks the
 * component leaves its pointer null, so whoever fills the line has to allow for that.
 */
#include "battle/level_reward_item.h"

#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace battle {

namespace {
template <class T>
T* ChildWidget(platform::Node& line, const char* name) {
  platform::Node* child = line.FindInDescendants(name);
  return child ? child->GetComponent<T>() : nullptr;
}
}  // namespace

void LevelRewardItem::Awake() {
  icon = ChildWidget<platform::widgets::Image>(GetNode(), "icon");
  rawIcon = ChildWidget<platform::widgets::RawImage>(GetNode(), "rawIcon");
  numT = ChildWidget<platform::widgets::Text>(GetNode(), "numT");
}

}  // namespace battle
