#pragma once
// Collider shapes in world space and the geometry on them. A capsule is a segment swept by
// a radius (a sphere is a capsule whose segment is a point); a box is oriented.
#include <optional>

#include "platform/math.h"
#include "platform/world/ray.h"

namespace platform {

struct WorldShape {
  enum class Kind { Capsule, Box };
  Kind kind = Kind::Capsule;
  // Capsule: segment a..b and radius.
  Vector3 a, b;
  float radius = 0;
  // Box: centre, orientation and half sizes along its own axes.
  Vector3 center;
  Quaternion rotation;
  Vector3 halfExtents;

  static WorldShape Sphere(Vector3 centre, float radius);
  static WorldShape Capsule(Vector3 a, Vector3 b, float radius);
  static WorldShape Box(Vector3 centre, Quaternion rotation, Vector3 halfExtents);

  // A sphere holding the whole shape, for quick rejection.
  Vector3 BoundsCentre() const;
  float BoundsRadius() const;
};

struct ShapeHit {
  float distance = 0;
  Vector3 point;
  Vector3 normal;
};

// The first point where the ray enters the shape within maxDistance. A ray that starts
// inside the shape does not hit it (it never enters).
std::optional<ShapeHit> RaycastShape(const WorldShape& shape, const Ray& ray, float maxDistance);

// Touching counts as overlapping.
bool Overlaps(const WorldShape& first, const WorldShape& second);

float DistancePointSegment(Vector3 p, Vector3 a, Vector3 b);
Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);
float DistancePointBox(Vector3 p, const WorldShape& box);

}  // namespace platform
