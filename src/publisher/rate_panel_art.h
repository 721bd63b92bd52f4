#pragma once
// The rating panel's own art: when the panel starts, every sprite below that exists in the
// resources replaces the panel's built-in look (buttons with a pressed sprite, the two faces,
// the backgrounds); what is missing keeps the layout's look.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace platform::widgets {
class Button;
class Image;
}  // namespace platform::widgets

namespace publisher {

class RatePanelArt final : public platform::Component {
 public:
  struct Slot {
    const char* node;     // node under the panel
    const char* normal;   // sprite resource
    const char* pressed;  // sprite while the finger is down; null for plain images
  };
  static const std::vector<Slot>& Slots();

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Pressable {
    platform::Handle<platform::widgets::Button> button;
    platform::Handle<platform::widgets::Image> image;
    std::string normal, pressed;
  };
  std::vector<Pressable> pressables_;
};

}  // namespace publisher
