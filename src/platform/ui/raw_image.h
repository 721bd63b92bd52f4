#pragma once
// A whole texture in a rectangle (a render target, a downloaded picture), with the part
// of it shown given in texture fractions.
#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/video/render_texture.h"

namespace platform::widgets {

class RawImage final : public Graphic {
 public:
  std::string texture;  // resource path, or a file in the data folder
  // Pixels written at run time (a video's picture); drawn instead of `texture` when set.
  std::shared_ptr<const RenderTexture> renderTexture;
  Rect uvRect{0, 0, 1, 1};

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace platform::widgets
