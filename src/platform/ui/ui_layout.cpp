#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <typeinfo>

#include "platform/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace platform::widgets {

UiLayout::Affine UiLayout::Affine::Then(const Node& node) const {
  const Quaternion q = node.LocalRotation();
  const Vector3 s = node.LocalScale();
  const float r[3][3] = {{1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y - q.z * q.w), 2 * (q.x * q.z + q.y * q.w)},
                         {2 * (q.x * q.y + q.z * q.w), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z - q.x * q.w)},
                         {2 * (q.x * q.z - q.y * q.w), 2 * (q.y * q.z + q.x * q.w), 1 - 2 * (q.x * q.x + q.y * q.y)}};
  const float sv[3] = {s.x, s.y, s.z};
  Affine out;
  out.t = Apply(node.LocalPosition());
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out.m[i][j] = (m[i][0] * r[0][j] + m[i][1] * r[1][j] + m[i][2] * r[2][j]) * sv[j];
  return out;
}

bool UiLayout::Affine::operator==(const Affine& other) const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (m[i][j] != other.m[i][j]) return false;
  return t == other.t;
}

void UiLayout::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  everything_ = true;
}

void UiLayout::RemoveCanvas(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  everything_ = true;
}

void UiLayout::ForgetGraphic(Graphic& graphic) {
  if (graphic.drawIndex_ >= 0 && static_cast<std::size_t>(graphic.drawIndex_) < draw_.size() &&
      draw_[graphic.drawIndex_] == &graphic)
    draw_[graphic.drawIndex_] = nullptr;
  graphic.drawIndex_ = -1;
}

// Writes only what differs, so that placing a canvas where it already is announces nothing.
void UiLayout::PlaceRootCanvas(Canvas& canvas, RectTransform* rect) {
  Node& node = canvas.GetNode();
  const Vector2 size = canvas.Size();
  const Node* parent = node.Parent();
  if (!(node.LocalScale() == Vector3::One())) node.SetLocalScale(Vector3::One());
  const Quaternion rotation = parent ? parent->Rotation().Inverse() * Quaternion::Identity() : Quaternion::Identity();
  const Quaternion had = node.LocalRotation();
  if (had.x != rotation.x || had.y != rotation.y || had.z != rotation.z || had.w != rotation.w)
    node.SetLocalRotation(rotation);
  const Vector3 centre{size.x * 0.5f, size.y * 0.5f, node.Position().z};
  const Vector3 position = parent ? parent->InverseTransformPoint(centre) : centre;
  if (!(node.LocalPosition() == position)) node.SetLocalPosition(position);
  if (rect) {
    rect->anchorMin_ = rect->anchorMax_ = rect->pivot_ = {0.5f, 0.5f};
    rect->sizeDelta_ = size;
    rect->anchorRef_ = {};
    rect->rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  }
}

UiLayout::Affine UiLayout::ChainAbove(const Node& node) {
  Affine world;
  if (const Node* parent = node.Parent()) {
    chainScratch_.clear();
    for (const Node* n = parent; n; n = n->Parent()) chainScratch_.push_back(n);
    for (auto it = chainScratch_.rbegin(); it != chainScratch_.rend(); ++it) world = world.Then(**it);
  }
  return world;
}

std::size_t UiLayout::AddBatch(int sortOrder) {
  if (batchCount_ == batches_.size()) batches_.emplace_back();
  Batch& batch = batches_[batchCount_];
  batch.sortOrder = sortOrder;
  batch.graphics.clear();
  return batchCount_++;
}

UiLayout::Role UiLayout::RoleOf(Component& c) {
  const std::type_info& type = typeid(c);
  for (const TypeRole& known : roles_)
    if (known.type == &type) return known.role;
  Role role = Role::Other;
  if (type == typeid(RectTransform))
    role = Role::Rect;
  else if (type == typeid(Canvas))
    role = Role::Canvas;
  else if (type == typeid(ContentSizeFitter))
    role = Role::Fitter;
  else if (dynamic_cast<Graphic*>(&c))
    role = Role::Graphic;
  else if (dynamic_cast<LayoutGroup*>(&c))
    role = Role::Group;
  roles_.push_back({&type, role});
  return role;
}

namespace {

LayoutSettings SettingsOf(Component& c) {
  if (auto* fitter = dynamic_cast<ContentSizeFitter*>(&c)) return fitter->Settings();
  return static_cast<LayoutGroup&>(c).Settings();
}

}  // namespace

bool UiLayout::NeedsWholeWalk() {
  if (everything_) return true;
  // A restructuring below a canvas climbs to its node.
  for (Canvas* canvas : canvases_)
    if (canvas->GetNode().LayoutChanges() & Node::Restructured) return true;
  if (canvasesSeen_.size() != canvases_.size()) return true;
  if (!(engine_.Service<Screen>().Size() == screenSeen_)) return true;
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    const CanvasSeen& seen = canvasesSeen_[i];
    const Canvas& c = *canvases_[i];
    if (seen.canvas != &c || seen.sortOrder != c.sortOrder || seen.overrideSorting != c.overrideSorting ||
        !(seen.referenceResolution == c.referenceResolution) || seen.match != c.match)
      return true;
  }
  for (Watched& w : watched_) {
    const LayoutSettings now = SettingsOf(*w.component);
    if (now != w.seen) {
      w.seen = now;
      w.component->GetNode().AnnounceMoved();
    }
  }
  return false;
}

void UiLayout::RememberWatched() {
  watched_.clear();
  for (Component* c : watchScratch_) watched_.push_back({c, SettingsOf(*c)});
  watchScratch_.clear();
  canvasesSeen_.clear();
  for (Canvas* c : canvases_)
    canvasesSeen_.push_back(
        {c, c->sortOrder, c->overrideSorting, c->referenceResolution, c->match, ChainAbove(c->GetNode())});
  screenSeen_ = engine_.Service<Screen>().Size();
}

void UiLayout::Rebuild() {
  ++pass_;
  const bool whole = NeedsWholeWalk();
  if (whole) {
    everything_ = false;
    ++walk_;
    for (Graphic* g : draw_)
      if (g) g->drawIndex_ = -1;
    draw_.clear();
    quads_.clear();
    batchCount_ = 0;
    watchScratch_.clear();
  }

  // A canvas enabled during the walk (by a layout-driven component) waits for the next pass.
  canvasScratch_ = canvases_;
  for (std::size_t at = 0; at < canvasScratch_.size(); ++at) {
    Canvas* canvas = canvasScratch_[at];
    Node& node = canvas->GetNode();
    // The usual case first: a canvas at the top of its scene with nothing announced.
    if (!whole && !node.Parent() && !(node.LayoutChanges() & (Node::Moved | Node::MovedBelow))) continue;
    if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
    auto* rect = node.GetComponent<RectTransform>();
    if (whole) {
      PlaceRootCanvas(*canvas, rect);
      const std::size_t batch = AddBatch(canvas->sortOrder);
      const Vector2 size = canvas->Size();
      Walk(node, ChainAbove(node), Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, batch,
           canvas->ScaleFactor(), Mode::Record);
      continue;
    }
    // Nothing above a canvas is laid out, so a canvas that sits under another node cannot
    // learn of that node's moves from marks: it compares the placement instead.
    if (node.Parent() && !(ChainAbove(node) == canvasesSeen_[at].chain)) node.AnnounceMoved();
    if (!(node.LayoutChanges() & (Node::Moved | Node::MovedBelow))) continue;
    PlaceRootCanvas(*canvas, rect);
    const Vector2 size = canvas->Size();
    Walk(node, ChainAbove(node), Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, 0, canvas->ScaleFactor(),
         Mode::Seek);
  }
  // A fitter that changed its size leaves its parent's group arranged for the old one.
  for (Node* parent : refit_) parent->AnnounceMoved();
  refit_.clear();
  if (!whole) return;
  RememberWatched();

  // Stable by sort order: equal orders keep the walk's order. An insertion sort of the few
  // batches needs no buffer.
  batchOrder_.clear();
  for (std::size_t i = 0; i < batchCount_; ++i) {
    std::size_t at = batchOrder_.size();
    batchOrder_.push_back(i);
    for (; at > 0 && batches_[batchOrder_[at - 1]].sortOrder > batches_[i].sortOrder; --at)
      batchOrder_[at] = batchOrder_[at - 1];
    batchOrder_[at] = i;
  }
  for (std::size_t b : batchOrder_)
    for (auto& [g, quad] : batches_[b].graphics) {
      g->drawIndex_ = static_cast<int>(draw_.size());
      draw_.push_back(g);
      quads_.push_back(quad);
    }
}

namespace {

// A layout group places its children from their own sizes and positions, so a child that
// moved makes it arrange them all again.
bool AChildMoved(const Node& node) {
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const Node& child = *node.Child(i);
    if (child.ActiveSelf() && (child.LayoutChanges() & Node::Moved)) return true;
  }
  return false;
}

}  // namespace

void UiLayout::Walk(Node& node, const Affine& parentWorld, const Rect& parentRect, std::size_t batch, float scale,
                    Mode mode) {
  if (mode == Mode::Seek && (node.LayoutChanges() & Node::Moved)) mode = Mode::Refresh;
  // One look at each component: exact type checks for the final types are cheap, and
  // most UI nodes hold one or two components.
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutGroup* group = nullptr;
  std::size_t firstGraphic = graphicScratch_.size();
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (c->IsDestroyPending()) continue;
    switch (RoleOf(*c)) {
      case Role::Rect: rect = rect ? rect : static_cast<RectTransform*>(c); break;
      case Role::Canvas: canvas = canvas ? canvas : static_cast<Canvas*>(c); break;
      case Role::Fitter: fitter = static_cast<ContentSizeFitter*>(c); break;
      case Role::Graphic:
        if (auto* g = static_cast<Graphic*>(c); g->IsActiveAndEnabled()) graphicScratch_.push_back(g);
        break;
      case Role::Group: group = group ? group : static_cast<LayoutGroup*>(c); break;
      case Role::Other: break;
    }
  }
  if (fitter && !fitter->IsActiveAndEnabled()) fitter = nullptr;
  if (group && !group->IsActiveAndEnabled()) group = nullptr;
  if (mode == Mode::Seek && group && AChildMoved(node)) mode = Mode::Refresh;
  if (mode == Mode::Record) {
    if (fitter) watchScratch_.push_back(fitter);
    if (group) watchScratch_.push_back(group);
  }
  if (canvas && !canvas->IsActiveAndEnabled()) canvas = nullptr;
  const bool isRootCanvas = canvas && canvas->IsRootCanvas();
  if (mode == Mode::Record && canvas && !isRootCanvas && canvas->overrideSorting) batch = AddBatch(canvas->sortOrder);
  Rect ownRect = parentRect;  // a root canvas without a RectTransform still gives its children its area
  if (rect) {
    if (mode != Mode::Seek) {
      if (!isRootCanvas) rect->Recalculate(parentRect);
      if (fitter) {
        const Vector2 had = rect->rect_.Size();
        fitter->Fit(*rect);
        rect->Recalculate(parentRect);
        if (!(rect->rect_.Size() == had) && node.Parent())
          if (auto* arranging = node.Parent()->GetComponent<LayoutGroup>(); arranging && arranging->IsActiveAndEnabled())
            refit_.push_back(node.Parent());
      }
      if (group) group->Arrange(*rect);
    }
    ownRect = rect->rect_;
  } else if (!isRootCanvas) {
    // A plain node inside the UI is a point: its children measure from an empty rectangle.
    ownRect = {};
  }

  const Affine world = parentWorld.Then(node);
  if (rect && mode != Mode::Seek) {
    const Rect& r = rect->rect_;
    rect->worldCorners_ = {world.Apply({r.x, r.y, 0}), world.Apply({r.x, r.y + r.height, 0}),
                           world.Apply({r.x + r.width, r.y + r.height, 0}), world.Apply({r.x + r.width, r.y, 0})};
    rect->screenScale_ = scale;
    rect->computed_ = pass_;
    Quad quad;
    for (int i = 0; i < 4; ++i) quad[i] = Vector2{rect->worldCorners_[i].x, rect->worldCorners_[i].y} * scale;
    if (mode == Mode::Record) {
      rect->walk_ = walk_;
      for (std::size_t i = firstGraphic; i < graphicScratch_.size(); ++i)
        batches_[batch].graphics.emplace_back(graphicScratch_[i], quad);
    } else {
      for (std::size_t i = firstGraphic; i < graphicScratch_.size(); ++i)
        if (const int at = graphicScratch_[i]->drawIndex_; at >= 0) quads_[static_cast<std::size_t>(at)] = quad;
    }
  }
  graphicScratch_.resize(firstGraphic);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = *node.Child(i);
    if (!child.ActiveSelf()) continue;
    if (mode == Mode::Seek && !(child.LayoutChanges() & (Node::Moved | Node::MovedBelow))) continue;
    Walk(child, world, ownRect, batch, scale, mode);
  }
  // Last, so that what the pass itself wrote here (positions of anchored and arranged
  // rectangles) is not taken for a change.
  node.ClearLayoutChanges();
}

namespace {

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside or on the edge of a quad with its corners in order round it, either way; an
// empty quad holds nothing.
bool InQuad(const std::array<Vector2, 4>& c, Vector2 p) {
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    float s = Cross(c[i], c[(i + 1) % 4], p);
    anyPositive |= s > 0;
    anyNegative |= s < 0;
  }
  const float area = Cross(c[0], c[1], c[2]);
  return area != 0 && !(anyPositive && anyNegative);
}

}  // namespace

Graphic* UiLayout::Raycast(Vector2 screen) const {
  for (std::size_t i = draw_.size(); i-- > 0;) {
    Graphic* g = draw_[i];
    if (g && g->raycastTarget && InQuad(quads_[i], screen)) return g;
  }
  return nullptr;
}

}  // namespace platform::widgets
