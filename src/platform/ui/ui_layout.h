#pragma once
// The layout pass and the draw list. Once per frame after LateUpdate it walks every root
// canvas: places the canvas on the screen, sizes each rectangle from its parent's, lets
// content size fitters and layout groups size and place their children, and records the
// world corners of every rectangle and the graphics in draw order (canvases by sort order,
// then hierarchy order, later siblings on top).
//
// Each pass walks the whole UI; the walk is cheap (see bench/ui.cpp) and sees every
// change to the hierarchy, which the nodes do not announce. Once the UI has reached its
// largest size a pass allocates nothing: every list below keeps its capacity.
#include <array>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace platform::widgets {

class Canvas;
class Graphic;
class RectTransform;
struct Rect;

class UiLayout final : public EngineService {
 public:
  explicit UiLayout(Engine& engine) : engine_(engine) {}

  void AfterLateUpdate() override { Rebuild(); }
  // Layout runs after other late services (tweens, cameras) moved things.
  int Order() const override { return 100; }

  // Runs the pass now, so rectangles changed this frame are measured at once.
  void Rebuild();
  unsigned PassCount() const { return pass_; }

  // Graphics as drawn, bottom first, as of the last pass; a graphic disabled since then
  // reads as null.
  const std::vector<Graphic*>& DrawList() const { return draw_; }
  // The topmost graphic with raycastTarget on whose rectangle holds the screen point.
  Graphic* Raycast(Vector2 screen) const;

 private:
  friend class Canvas;
  friend class Graphic;
  struct Affine;
  using Quad = std::array<Vector2, 4>;  // screen pixels, corners in order round it
  struct Batch {
    int sortOrder;
    std::vector<std::pair<Graphic*, Quad>> graphics;
  };
  // What the walk does with a component, by its dynamic type.
  enum class Role { Other, Rect, Canvas, Fitter, Graphic, Group };
  struct TypeRole {
    const std::type_info* type;
    Role role;
  };

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void ForgetGraphic(Graphic& graphic);
  void Walk(Node& node, const Affine& parentWorld, const Rect& parentRect, std::size_t batch, float scale);
  void PlaceRootCanvas(Canvas& canvas, RectTransform* rect);
  std::size_t AddBatch(int sortOrder);
  // The role of a component, worked out once per type: a look in a short table instead
  // of type-name comparisons and casts for every component on every pass.
  Role RoleOf(Component& component);

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::vector<Batch> batches_;  // the first batchCount_ are this pass's
  std::size_t batchCount_ = 0;
  std::vector<std::size_t> batchOrder_;  // batch indices by sort order
  std::vector<Canvas*> canvasScratch_;
  std::vector<const Node*> chainScratch_;
  std::vector<TypeRole> roles_;
  std::vector<Graphic*> draw_;
  std::vector<Quad> quads_;               // beside draw_
  std::vector<Graphic*> graphicScratch_;  // the graphics of the nodes being walked
  unsigned pass_ = 0;
};

}  // namespace platform::widgets
