// Layout fields of the plain graphics.
#include <algorithm>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace platform::widgets {

void Text::Deserialize(const nlohmann::json& fields) {
  Graphic::Deserialize(fields);
  LayoutFields f(fields, *this);
  f.Read("text", text);
  f.Read("fontSize", fontSize);
  f.Read("font", font);
  f.ReadEnum("alignment", alignment, TextAnchorNames);
}

// Values outside 0 to 1 are pulled to the nearer end, so 1.4 is stored as 1.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Deserialize(const nlohmann::json& fields) {
  Graphic::Deserialize(fields);
  LayoutFields f(fields, *this);
  f.Read("sprite", sprite);
  // A missing sprite only earns a warning: the name stays set and the remaining fields are still
  // read.
  if (!sprite.empty() && !Engine::Current().GetResources().Has(sprite))
    Log::Warning("layout " + GetNode().sourceFile + ": node " + GetNode().Name() + ": sprite '" + sprite +
                 "' is missing");
  // Naming a fill makes a filled image unless the layout says otherwise.
  if (f.Has("fillMethod") || f.Has("fillAmount")) type = Type::Filled;
  // Read after the default above, so a layout that gives both fillAmount and imageType Simple ends
  // up Simple.
  f.ReadEnum("imageType", type, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}});
  f.ReadEnum("fillMethod", fillMethod,
             {{"Horizontal", FillMethod::Horizontal},
              {"Vertical", FillMethod::Vertical},
              {"Radial360", FillMethod::Radial360}});
  f.Read("fillOrigin", fillOrigin);
  // The range depends on fillMethod, so this must follow its read: an origin of 3 stays 3 for
  // Radial360 but becomes 1 for Horizontal or Vertical.
  fillOrigin = std::clamp(fillOrigin, 0, fillMethod == FillMethod::Radial360 ? 3 : 1);
  f.Read("fillClockwise", fillClockwise);
  f.Read("preserveAspect", preserveAspect);
  // Read into a local so that the layout's value passes through the clamp in SetFillAmount.
  float amount = fillAmount_;
  f.Read("fillAmount", amount);
  SetFillAmount(amount);
}

void RawImage::Deserialize(const nlohmann::json& fields) {
  Graphic::Deserialize(fields);
  LayoutFields f(fields, *this);
  f.Read("texture", texture);
  // The layout names the corner and the size apart: uvMin (0.25, 0) with uvSize (0.5, 1) gives the
  // rectangle {0.25, 0, 0.5, 1}.
  Vector2 uvMin = uvRect.Min(), uvSize = uvRect.Size();
  f.Read("uvMin", uvMin);
  f.Read("uvSize", uvSize);
  uvRect = {uvMin.x, uvMin.y, uvSize.x, uvSize.y};
}

}  // namespace platform::widgets
