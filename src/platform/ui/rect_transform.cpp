/*
 * Turns anchors, pivot and size delta into a rectangle, and ties the anchored position to the
 * node's local position. The link is anchorRef_: anchored position is local position minus that
 * point. The setters for anchors, pivot and size delta only store the value and announce a move,
 * so rect_ and anchorRef_ stay as they were until layout runs. Screen queries depend on IsLaidOut,
 * which compares walk_ with the layout service's count.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/ui/ui_layout.h"

namespace platform::widgets {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 LerpEach(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Xy(Vector3 v) { return {v.x, v.y}; }

}  // namespace

// With a parent spanning x -100 to 100, anchors 0 and 1 and pivot 0.25, x is -100 + 200 * 0.25 =
// -50.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  return parent.Min() + Mul(parent.Size(), LerpEach(anchorMin_, anchorMax_, pivot_));
}

// Anchors 0 and 1 in a 200-wide parent with delta -20 give 180; with equal anchors the size is the
// delta alone.
Vector2 RectTransform::SizeIn(const Rect& parent) const {
  return Mul(parent.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  GetNode().AnnounceMoved();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  GetNode().AnnounceMoved();
}

void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  GetNode().AnnounceMoved();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  GetNode().AnnounceMoved();
}

Vector2 RectTransform::AnchoredPosition() const { return Xy(GetNode().LocalPosition()) - anchorRef_; }

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector3 local = GetNode().LocalPosition();
  GetNode().SetLocalPosition({anchorRef_.x + p.x, anchorRef_.y + p.y, local.z});
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(sizeDelta_, Vector2::One() - pivot_); }

// The size shrinks by the offset and the pivot moves by its (1 - pivot) share, which leaves
// OffsetMax unchanged. The offset has to be taken before either changes.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - OffsetMin();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(AnchoredPosition() + Mul(offset, Vector2::One() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - OffsetMax();
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(AnchoredPosition() + Mul(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  // The parent's share of the size is what the last pass saw.
  Vector2 fromParent = rect_.Size() - sizeDelta_;
  if (axis == 0)
    sizeDelta_.x = size - fromParent.x;
  else
    sizeDelta_.y = size - fromParent.y;
  GetNode().AnnounceMoved();
}

// Node and reference point move by the same shift, so AnchoredPosition() is unchanged. The
// rectangle is then placed around the pivot: size 200 with pivot 0.25 spans -50 to 150.
void RectTransform::Recalculate(const Rect& parent) {
  Vector2 reference = AnchorReference(parent);
  if (!(reference == anchorRef_)) {
    Vector3 local = GetNode().LocalPosition();
    Vector2 shift = reference - anchorRef_;
    GetNode().SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
    anchorRef_ = reference;
  }
  Vector2 size = SizeIn(parent);
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Solves SizeIn backwards for the size delta and stores the new reference point, so a later
// Recalculate with the same parent yields this size and does not shift the node.
void RectTransform::SetDriven(const Rect& parent, Vector2 size, Vector2 localPivot) {
  anchorRef_ = AnchorReference(parent);
  sizeDelta_ = size - Mul(parent.Size(), anchorMax_ - anchorMin_);
  Vector3 local = GetNode().LocalPosition();
  GetNode().SetLocalPosition({localPivot.x, localPivot.y, local.z});
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
  std::array<Vector2, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = Xy(worldCorners_[i]) * screenScale_;
  return out;
}

Vector2 RectTransform::ScreenCenter() const {
  auto c = ScreenCorners();
  return (c[0] + c[2]) * 0.5f;
}

bool RectTransform::IsLaidOut() const {
  // The zero test keeps a rectangle that was never reached from matching a count still at 0.
  return GetNode().ActiveInHierarchy() && walk_ != 0 && walk_ == Engine::Current().Service<UiLayout>().WalkCount();
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
  if (!IsLaidOut() || screenScale_ <= 0) return false;
  Vector3 world{screen.x / screenScale_, screen.y / screenScale_, GetNode().Position().z};
  local = Xy(GetNode().InverseTransformPoint(world));
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  return ScreenPointToLocal(screen, local) && rect_.Contains(local);
}

void RectTransform::Deserialize(const nlohmann::json& fields) {
  LayoutFields f(fields, *this);
  f.Read("anchorMin", anchorMin_);
  f.Read("anchorMax", anchorMax_);
  f.Read("pivot", pivot_);
  f.Read("sizeDelta", sizeDelta_);
  Vector2 size = sizeDelta_;
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  GetNode().AnnounceMoved();
  // Without this test a missing field would overwrite the node's own local position.
  if (f.Has("anchoredPosition")) {
    Vector2 p;
    f.Read("anchoredPosition", p);
    SetAnchoredPosition(p);
  }
}

}  // namespace platform::widgets
