#pragma once
// A whole texture in a rectangle (a render target, a downloaded picture), with the part
// of it shown given in texture fractions.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace platform::widgets {

class RawImage final : public Graphic {
 public:
  std::string texture;  // resource path, or a file in the data folder
  Rect uvRect{0, 0, 1, 1};

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace platform::widgets
