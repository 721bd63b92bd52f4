#pragma once
// The layout pass and the draw list. Once per frame after LateUpdate it lays out every root
// canvas: places the canvas on the screen, sizes each rectangle from its parent's, lets
// content size fitters and layout groups size and place their children, and records the
// world corners of every rectangle and the graphics in draw order (canvases by sort order,
// then hierarchy order, later siblings on top).
//
// Nodes announce their own changes (Node::AnnounceMoved, AnnounceRestructured), so a pass
// lays out only what changed: a moved node's subtree, and a layout group's children when
// one of them moved. A change to what is walked or drawn (activity, children and their
// order, components, canvases) makes the next pass walk the whole UI and rebuild the draw
// list. The settings of layout groups, fitters and canvases are plain fields, so the pass
// compares them with what it saw last. A pass with nothing to do costs a few tests per
// canvas; once the UI has reached its largest size a pass allocates nothing: every list
// below keeps its capacity.
#include <array>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/ui/layout_group.h"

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
  // The next pass walks and lays out the whole UI, whatever was announced.
  void Invalidate() { everything_ = true; }
  unsigned PassCount() const { return pass_; }
  // The last pass that walked the whole UI: every rectangle it reached is laid out until
  // the next such walk.
  unsigned WalkCount() const { return walk_; }

  // Graphics as drawn, bottom first, as of the last pass; a graphic disabled since then
  // reads as null.
  const std::vector<Graphic*>& DrawList() const { return draw_; }
  // The topmost graphic with raycastTarget on whose rectangle holds the screen point.
  Graphic* Raycast(Vector2 screen) const;

 private:
  friend class Canvas;
  friend class Graphic;
  // A world transform as a 3x3 matrix and a translation, composed exactly down the tree.
  struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;

    Vector3 Apply(Vector3 v) const {
      return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + t.x, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + t.y,
              m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + t.z};
    }
    // This transform followed by a node's local position, rotation and scale.
    Affine Then(const Node& node) const;
    bool operator==(const Affine& other) const;
  };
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
  // Record: the whole walk, building the draw list. Refresh: lays out a subtree again and
  // moves its graphics' quads in place. Seek: follows the marks down to what moved.
  enum class Mode { Record, Refresh, Seek };
  using Settings = LayoutSettings;
  // A live layout group or fitter reached by the last whole walk, and its settings then.
  struct Watched {
    Component* component;
    Settings seen;
  };
  // A canvas as the last whole walk saw it.
  struct CanvasSeen {
    Canvas* canvas;
    int sortOrder;
    bool overrideSorting;
    Vector2 referenceResolution;
    float match;
    Affine chain;  // of the nodes above it
  };

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void ForgetGraphic(Graphic& graphic);
  void Walk(Node& node, const Affine& parentWorld, const Rect& parentRect, std::size_t batch, float scale, Mode mode);
  // Whether this pass must walk everything: announced restructuring, a canvas or screen
  // changed, or forced. Otherwise it marks the nodes of groups and fitters whose settings
  // changed.
  bool NeedsWholeWalk();
  void RememberWatched();
  void PlaceRootCanvas(Canvas& canvas, RectTransform* rect);
  // The world placement of the nodes above a root canvas.
  Affine ChainAbove(const Node& node);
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
  std::vector<Watched> watched_;
  std::vector<Component*> watchScratch_;  // groups and fitters met by the walk under way
  std::vector<CanvasSeen> canvasesSeen_;
  Vector2 screenSeen_;
  std::vector<Node*> refit_;  // parents of fitters that changed size: their groups arrange again
  bool everything_ = true;
  unsigned pass_ = 0;
  unsigned walk_ = 0;
};

}  // namespace platform::widgets
