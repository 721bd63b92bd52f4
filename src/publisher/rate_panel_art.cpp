/*
 * Dresses the rating panel in its own sprites. Start walks the slot table once, replaces the
 * sprite of each image whose resource exists, and remembers the buttons that also have a pressed
 * sprite. Update then switches those between their two looks while they are held.
 */
#include "publisher/rate_panel_art.h"

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace publisher {

const std::vector<RatePanelArt::Slot>& RatePanelArt::Slots() {
  static const std::vector<Slot> slots{
      {"CloseButton", "Texture/CloseButton_Normal", "Texture/CloseButton_Clicked"},
      {"LikeButton", "Texture/LikeButton_Normal", "Texture/LikeButton_Clicked"},
      {"DisLikeButton", "Texture/DiskLikeButton_Normal", "Texture/DiskLikeButton_Clicke"},
      {"LikeFace", "Texture/LikeFace", nullptr},
      {"DisLikeFace", "Texture/DisLikeFace", nullptr},
      {"BackgroundPanel", "Texture/External_BackGround", nullptr},
      {"InternalBackground", "Texture/Internal_Background", nullptr},
      {"SuggestionText", "Texture/Input_Background", nullptr},
      {"EmailText", "Texture/Input_Background", nullptr},
      {"TitleBackground", "Texture/Tiltle_Background", nullptr},
  };
  return slots;
}

void RatePanelArt::Start() {
  const auto& resources = platform::Engine::Current().GetResources();
  for (const Slot& slot : Slots()) {
    platform::Node* node = GetNode().FindInDescendants(slot.node);
    auto* image = node ? node->GetComponent<platform::widgets::Image>() : nullptr;
    // A missing node, image or resource skips this slot alone; the others are still dressed.
    if (!image || !resources.Find(slot.normal)) continue;
    image->sprite = slot.normal;
    // Without a pressed sprite the normal one just set stays, and the slot is not tracked by
    // Update.
    if (!slot.pressed || !resources.Find(slot.pressed)) continue;
    if (auto* button = node->GetComponent<platform::widgets::Button>())
      pressables_.push_back({platform::Handle<platform::widgets::Button>(button),
                             platform::Handle<platform::widgets::Image>(image), slot.normal, slot.pressed});
  }
}

void RatePanelArt::Update() {
  for (const Pressable& p : pressables_) {
    auto* button = p.button.Get();
    auto* image = p.image.Get();
    // The handles may have gone empty if the button or image was destroyed after Start.
    if (!button || !image) continue;
    const std::string& want = button->IsPressed() ? p.pressed : p.normal;
    // Written on a change alone, so an untouched button costs no string copy per frame.
    if (image->sprite != want) image->sprite = want;
  }
}

}  // namespace publisher
