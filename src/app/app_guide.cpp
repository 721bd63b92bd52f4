/*
 * Forwards each guide call to the static functions of ui::NewUserUI and keeps no state of its own.
 * Callers name scene nodes, but the guide wants images, so ImageOf turns one into the other on the
 * way.
 */
#include "app/app_guide.h"

#include "platform/node.h"
#include "platform/ui/image.h"
#include "ui/new_user_ui.h"

namespace app {

namespace {
// Null for a null node and also for a node without an Image; NewUserUI::ShowGuide is then handed
// that null.
platform::widgets::Image* ImageOf(platform::Node* node) {
  return node ? node->GetComponent<platform::widgets::Image>() : nullptr;
}
}  // namespace

void AppGuide::InitGuide() { ui::NewUserUI::Init(); }
bool AppGuide::IsGuide(int index) { return ui::NewUserUI::IsGuide(index); }
bool AppGuide::IsGuideComplete() { return ui::NewUserUI::isCompleteGuide(); }
void AppGuide::ShowGuide(int index, platform::Node* target) { ui::NewUserUI::ShowGuide(index, ImageOf(target)); }
void AppGuide::ShowGuideDrag(int index, platform::Node* from, platform::Node* to) {
  ui::NewUserUI::ShowGuide(index, ImageOf(from), ImageOf(to));
}
void AppGuide::CloseGuide() { ui::NewUserUI::CloseGuide(); }

}  // namespace app
