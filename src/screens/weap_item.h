#pragma once
// A gun picture holder of the new-gun popup and the weaponry carousel: one image, `icon`.
// Layout type "WeapItem"; field "icon": path of the image below the node ("" = its own).
#include <string>

#include "platform/component.h"
#include "platform/object.h"

namespace platform::widgets {
class Image;
}

namespace screens {

class WeapItem final : public platform::Component {
 public:
  platform::widgets::Image* Icon() const { return icon.Get(); }
  void SetIcon(const std::string& sprite);

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;

 private:
  std::string iconPath_ = "Icon";
  platform::Handle<platform::widgets::Image> icon;
};

}  // namespace screens
