#pragma once
// Something the renderer draws in a UI rectangle, and that the pointer can hit. Graphics
// draw in hierarchy order within their canvas (later siblings on top). A graphic with
// raycastTarget off lets the pointer through to what lies below.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/motion/tween_targets.h"

namespace platform::widgets {

class RectTransform;
class UiLayout;

// Toolkit tweens fade and tint a graphic through its colour.
class Graphic : public Component, public IAlphaTarget, public IColorTarget {
 public:
  ~Graphic() override;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  Color color = Color::White();
  bool raycastTarget = true;

  // The colour the renderer uses: the graphic's colour times the tint a button gives it.
  Color DrawColor() const;
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  RectTransform* GetRectTransform() const;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiLayout;
  Color tint_ = Color::White();
  UiLayout* layout_ = nullptr;
  int drawIndex_ = -1;  // place in the layout's draw list, -1 when not in it
};

}  // namespace platform::widgets
