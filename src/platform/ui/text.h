#pragma once
// A plain text label (no rich-text markup).
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace platform::widgets {

class Text final : public Graphic {
 public:
  std::string text;
  int fontSize = 32;
  std::string font;  // resource path; empty = the default font
  TextAnchor alignment = TextAnchor::UpperLeft;

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace platform::widgets
