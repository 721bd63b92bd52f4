/*
 * Turns collider settings in node space into the world-space shapes that physics works with.
 * Enabling a collider registers it with the Physics service and disabling it takes it out again.
 * Shapes are built from the node's current transform at each call, so nothing here has to be
 * refreshed when a node moves.
 */
#include "platform/world/collider.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/world/physics.h"
#include "platform/world/rigidbody.h"

namespace platform {

namespace {

// A mirrored node has a negative scale; without the absolute value, extents and radii would turn
// negative.
Vector3 AbsScale(const Node& n) {
  Vector3 s = n.LossyScale();
  return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

float MaxOf(Vector3 v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

Rigidbody* Collider::AttachedRigidbody() const { return GetNode().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { Engine::Current().Service<Physics>().Add(*this); }

void Collider::OnDisable() { Engine::Current().Service<Physics>().Remove(*this); }

void Collider::Deserialize(const nlohmann::json& f) {
  const LayoutFields fields(f, *this);
  fields.Read("center", center);
  fields.Read("isTrigger", isTrigger);
}

WorldShape BoxCollider::WorldSpaceShape() const {
  const Node& n = GetNode();
  // The shape takes half extents: size (2, 1, 1) under scale (3, 1, 1) gives (3, 0.5, 0.5).
  return WorldShape::Box(n.TransformPoint(center), n.Rotation(), Vector3::Scale(size, AbsScale(n)) * 0.5f);
}

void BoxCollider::Deserialize(const nlohmann::json& f) {
  Collider::Deserialize(f);
  const LayoutFields fields(f, *this);
  fields.Read("size", size);
}

WorldShape SphereCollider::WorldSpaceShape() const {
  const Node& n = GetNode();
  // A sphere cannot stretch, so the largest axis scale counts: radius 0.5 under scale (1, 3, 2)
  // becomes 1.5.
  return WorldShape::Sphere(n.TransformPoint(center), radius * MaxOf(AbsScale(n)));
}

void SphereCollider::Deserialize(const nlohmann::json& f) {
  Collider::Deserialize(f);
  const LayoutFields fields(f, *this);
  fields.Read("radius", radius);
}

WorldShape CapsuleCollider::WorldSpaceShape() const {
  const Node& n = GetNode();
  assert(direction >= XAxis && direction <= ZAxis && "CapsuleCollider::direction is 0 (x), 1 (y) or 2 (z)");
  Vector3 scale = AbsScale(n);
  float axisScale = direction == XAxis ? scale.x : direction == YAxis ? scale.y : scale.z;
  // The radius follows the larger of the two scales across the axis, as the cross-section stays
  // round.
  float radialScale = direction == XAxis   ? std::max(scale.y, scale.z)
                      : direction == YAxis ? std::max(scale.x, scale.z)
                                           : std::max(scale.x, scale.y);
  float r = radius * radialScale;
  // A capsule shorter than its diameter is a sphere.
  float half = std::max(0.0f, height * axisScale * 0.5f - r);
  Vector3 localAxis = direction == XAxis ? Vector3::Right() : direction == YAxis ? Vector3::Up() : Vector3::Forward();
  Vector3 axis = n.Rotation() * localAxis;
  Vector3 c = n.TransformPoint(center);
  // The end points are the centres of the caps, not the tips. With radius 0.5, height 2 and scale
  // (1, 2, 1) along y, r is 0.5 and half is 1.5, so the tips lie 4 apart.
  return WorldShape::Capsule(c - axis * half, c + axis * half, r);
}

void CapsuleCollider::Deserialize(const nlohmann::json& f) {
  Collider::Deserialize(f);
  const LayoutFields fields(f, *this);
  fields.Read("radius", radius);
  fields.Read("height", height);
  // Read into a copy, so that an out-of-range number is reported and the previous direction stays;
  // WorldSpaceShape asserts that range.
  int d = direction;
  fields.Read("direction", d);
  if (d < XAxis || d > ZAxis)
    fields.Warn("direction", std::to_string(d) + ", not 0 (x), 1 (y) or 2 (z)");
  else
    direction = d;
}

}  // namespace platform
