#pragma once
// The root of a UI tree. A root canvas covers the screen: it is designed at a reference
// resolution and scaled to the screen by matching its width (match 0), its height
// (match 1) or a blend between them (log-space), and it places its node so that canvas
// units are world units: (0, 0) is the lower-left corner of the screen.
//
// Canvases draw by sort order (equal orders: the one enabled first below); a canvas nested
// under another draws with its parent unless it overrides the sort order.
#include "platform/component.h"
#include "platform/math.h"

namespace platform::widgets {

class UiLayout;

class Canvas final : public Component {
 public:
  int sortOrder = 0;
  bool overrideSorting = false;  // nested canvases only
  Vector2 referenceResolution{1080, 1920};
  float match = 0;  // 0 = width, 1 = height

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas size in canvas units.
  Vector2 Size() const;
  Vector2 ScreenToCanvas(Vector2 screen) const { return screen / ScaleFactor(); }
  Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * ScaleFactor(); }
  // No enabled canvas above it.
  bool IsRootCanvas() const;

  void Deserialize(const nlohmann::json& fields) override;

  ~Canvas() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  UiLayout* layout_ = nullptr;
};

}  // namespace platform::widgets
