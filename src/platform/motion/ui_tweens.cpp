/*
 * Turns the eased progress of a UITweener into a position, scale, rotation, alpha or colour and
 * writes it out. The base class calls OnSample for each value, and ReadEnds while loading, before
 * it enables the tweener. Transform tweens write straight to their node, while alpha and colour go
 * through Drive.
 */
#include "platform/motion/ui_tweens.h"

#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/motion/tween_targets.h"
#include "platform/node.h"

namespace platform {

namespace {

// The search runs again for each sample that has no setter, so a graphic added or removed during
// the tween is noticed. The first match in component order wins.
template <class I>
I* FindOnNode(const Node& node) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (c->IsDestroyPending()) continue;
    if (auto* t = dynamic_cast<I*>(c)) return t;
  }
  return nullptr;
}

// The owner's setter first, else the node's graphic; one warning when there is neither.
template <class I, class V, class Apply>
void Drive(const std::function<void(V)>& setter, const Node& node, V value, bool& warned, const char* what,
           Apply apply) {
  if (setter) {
    setter(value);
    return;
  }
  if (I* target = FindOnNode<I>(node)) {
    apply(*target, value);
    return;
  }
  // The flag belongs to the tween, so a missing target logs once rather than every frame.
  if (!warned) {
    warned = true;
    Log::Warning("tween on " + node.Name() + ": nothing to " + what + " (no target set and no graphic on the node)");
  }
}

}  // namespace

void TweenPosition::OnSample(float e) {
  Vector3 p = Vector3::Lerp(from, to, e);
  if (worldSpace)
    GetNode().SetPosition(p);
  else
    GetNode().SetLocalPosition(p);
}

void TweenPosition::ReadEnds(const LayoutFields& fields) {
  fields.Read("from", from);
  fields.Read("to", to);
  fields.Read("worldSpace", worldSpace);
}

void TweenScale::OnSample(float e) { GetNode().SetLocalScale(Vector3::Lerp(from, to, e)); }

void TweenScale::ReadEnds(const LayoutFields& fields) {
  fields.Read("from", from);
  fields.Read("to", to);
}

// Interpolating angles keeps full turns: as rotations, 0 and 360 degrees are the same and nothing
// would move.
void TweenRotation::OnSample(float e) { GetNode().SetLocalEulerAngles(Vector3::Lerp(from, to, e)); }

void TweenRotation::ReadEnds(const LayoutFields& fields) {
  fields.Read("from", from);
  fields.Read("to", to);
}

// The blend is not clamped: from 0 to 1, an overshooting e of 1.1 passes 1.1 to the setter or
// graphic.
void TweenAlpha::OnSample(float e) {
  Drive<IAlphaTarget>(setter_, GetNode(), from + (to - from) * e, warned_, "fade",
                      [](IAlphaTarget& t, float a) { t.SetAlpha(a); });
}

void TweenAlpha::ReadEnds(const LayoutFields& fields) {
  fields.Read("from", from);
  fields.Read("to", to);
}

void TweenColor::OnSample(float e) {
  Drive<IColorTarget>(setter_, GetNode(), Color::Lerp(from, to, e), warned_, "tint",
                      [](IColorTarget& t, Color c) { t.SetColor(c); });
}

void TweenColor::ReadEnds(const LayoutFields& fields) {
  fields.Read("from", from);
  fields.Read("to", to);
}

}  // namespace platform
