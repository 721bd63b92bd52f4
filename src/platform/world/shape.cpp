/*
 * Answers where a ray enters a shape, whether two shapes overlap and how far a point lies from a
 * segment or box. There are two kinds of shape, box and capsule; a sphere is a capsule whose ends
 * coincide. Ray tests report entries from outside only, so a ray starting inside a shape gives no
 * hit. Overlap tests begin with a cheap comparison of bounding spheres and then choose an exact
 * test by kind, counting touching shapes as overlapping.
 */
#include "platform/world/shape.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Used both for squared lengths, where it means about 0.001 units, and for single direction
// components.
constexpr float Epsilon = 1e-6f;

float Component(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vector3 Axis(int axis) { return axis == 0 ? Vector3::Right() : axis == 1 ? Vector3::Up() : Vector3::Forward(); }

// Entry distance of a ray into a sphere, when the origin is outside it.
std::optional<float> EnterSphere(const Ray& ray, Vector3 centre, float radius) {
  Vector3 oc = ray.origin - centre;
  float b = Vector3::Dot(oc, ray.direction);
  float c = oc.SqrMagnitude() - radius * radius;
  // The quadratic for a unit direction, with the factor 2 cancelled. From 5 units away, aimed at
  // the centre of a sphere of radius 1: b = -5, c = 24, h = 1, so the entry is at 5 - 1 = 4.
  float h = b * b - c;
  if (h < 0) return std::nullopt;
  float t = -b - std::sqrt(h);
  // The nearer crossing lies behind the origin: the ray starts inside the sphere or points away
  // from it.
  if (t < 0) return std::nullopt;
  return t;
}

// Entry distance into the side of the finite cylinder around a..b, when outside it.
std::optional<float> EnterCylinderSide(const Ray& ray, Vector3 a, Vector3 b, float radius) {
  Vector3 ba = b - a;
  float baba = ba.SqrMagnitude();
  if (baba < Epsilon) return std::nullopt;
  Vector3 oa = ray.origin - a;
  float bard = Vector3::Dot(ba, ray.direction);
  float baoa = Vector3::Dot(ba, oa);
  float rdoa = Vector3::Dot(ray.direction, oa);
  float oaoa = oa.SqrMagnitude();
  // The three coefficients are scaled by the squared axis length, which avoids dividing by it. For
  // an axis 2 long, radius 1 and a ray starting 5 units off at mid-height, straight at it: qa = 4,
  // qb = -20, qc = 96, h = 16, t = 4.
  float qa = baba - bard * bard;
  if (qa < Epsilon) return std::nullopt;  // parallel to the axis: only the end spheres can be entered
  float qb = baba * rdoa - baoa * bard;
  float qc = baba * oaoa - baoa * baoa - radius * radius * baba;
  float h = qb * qb - qa * qc;
  if (h < 0) return std::nullopt;
  float t = (-qb - std::sqrt(h)) / qa;
  // The position along the axis, also scaled: 0 is at a and baba is at b. Hits beyond either end
  // belong to the end spheres.
  float along = baoa + t * bard;
  if (t < 0 || along < 0 || along > baba) return std::nullopt;
  return t;
}

std::optional<ShapeHit> RaycastCapsule(const WorldShape& s, const Ray& ray, float maxDistance) {
  // Needed although each part refuses rays from its own inside: a ray starting in the middle of
  // the capsule could still enter an end sphere and report a hit there.
  if (DistancePointSegment(ray.origin, s.a, s.b) <= s.radius) return std::nullopt;
  std::optional<float> best;
  auto consider = [&](std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
  };
  consider(EnterSphere(ray, s.a, s.radius));
  consider(EnterSphere(ray, s.b, s.radius));
  // The flat ends of the cylinder need no test, since they lie within the end spheres.
  consider(EnterCylinderSide(ray, s.a, s.b, s.radius));
  if (!best || *best > maxDistance) return std::nullopt;
  ShapeHit hit;
  hit.distance = *best;
  hit.point = ray.GetPoint(*best);
  hit.normal = (hit.point - ClosestPointOnSegment(hit.point, s.a, s.b)).Normalized();
  return hit;
}

std::optional<ShapeHit> RaycastBox(const WorldShape& s, const Ray& ray, float maxDistance) {
  Quaternion toLocal = s.rotation.Inverse();
  Vector3 o = toLocal * (ray.origin - s.center);
  Vector3 d = toLocal * ray.direction;
  // The ray is inside the box while it is between all three pairs of faces, that is from the
  // latest entry to the earliest exit. Turning the ray into the box's frame keeps lengths, so
  // distances found there hold in the world too.
  float enter = -INFINITY, leave = INFINITY;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    float oi = Component(o, axis), di = Component(d, axis), h = Component(s.halfExtents, axis);
    if (std::abs(di) < Epsilon) {
      // A ray running along a pair of faces either stays between them, and they set no limit, or
      // misses the box.
      if (oi < -h || oi > h) return std::nullopt;
      continue;
    }
    // With half extent 1, a start at -3 and direction 1, the faces are crossed at 2 and 4.
    float t1 = (-h - oi) / di, t2 = (h - oi) / di;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = axis;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return std::nullopt;
  }
  if (enterAxis < 0 || enter < 0 || enter > maxDistance) return std::nullopt;  // inside, behind or too far
  ShapeHit hit;
  hit.distance = enter;
  hit.point = ray.GetPoint(enter);
  // The normal points against the ray on the axis entered last, turned back into world space.
  hit.normal = s.rotation * (Axis(enterAxis) * (Component(d, enterAxis) > 0 ? -1.0f : 1.0f));
  return hit;
}

// Minimum of a convex function on [0, 1] (distances from a moving point to a convex set are
// convex along a straight path).
template <class F>
float MinimumOnUnitInterval(F f) {
  float lo = 0, hi = 1;
  // Each pass drops a third of the interval, and 60 passes shrink it below what a float can tell
  // apart. On a tie the minimum lies between the two probes, and both choices would keep it.
  for (int i = 0; i < 60; ++i) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (f(m1) <= f(m2))
      hi = m2;
    else
      lo = m1;
  }
  return f((lo + hi) * 0.5f);
}

bool BoxesOverlap(const WorldShape& p, const WorldShape& q) {
  Vector3 pa[3] = {p.rotation * Vector3::Right(), p.rotation * Vector3::Up(), p.rotation * Vector3::Forward()};
  Vector3 qa[3] = {q.rotation * Vector3::Right(), q.rotation * Vector3::Up(), q.rotation * Vector3::Forward()};
  Vector3 t = q.center - p.center;
  // The boxes are apart if their shadows on some axis do not meet. The candidates are the three
  // face directions of each box and the nine cross products of their edges. An axis need not have
  // unit length, since both sides of the comparison scale with it.
  auto separated = [&](Vector3 axis) {
    if (axis.SqrMagnitude() < Epsilon) return false;  // parallel edges: the face axes decide
    float rp = 0, rq = 0;
    for (int i = 0; i < 3; ++i) {
      rp += std::abs(Vector3::Dot(pa[i], axis)) * Component(p.halfExtents, i);
      rq += std::abs(Vector3::Dot(qa[i], axis)) * Component(q.halfExtents, i);
    }
    return std::abs(Vector3::Dot(t, axis)) > rp + rq;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(pa[i]) || separated(qa[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(Vector3::Cross(pa[i], qa[j]))) return false;
  return true;
}

}  // namespace

WorldShape WorldShape::Sphere(Vector3 centre, float radius) { return Capsule(centre, centre, radius); }

WorldShape WorldShape::Capsule(Vector3 a, Vector3 b, float radius) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.a = a;
  s.b = b;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Box(Vector3 centre, Quaternion rotation, Vector3 halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = centre;
  s.rotation = rotation;
  s.halfExtents = halfExtents;
  return s;
}

Vector3 WorldShape::BoundsCentre() const { return kind == Kind::Box ? center : (a + b) * 0.5f; }

// Radius of a sphere around BoundsCentre that encloses the shape: a capsule with a segment 2 long
// and radius 0.5 gives 1.5.
float WorldShape::BoundsRadius() const {
  return kind == Kind::Box ? halfExtents.Magnitude() : (b - a).Magnitude() * 0.5f + radius;
}

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // Covers spheres, whose ends coincide, and keeps the division below away from zero.
  if (len2 < Epsilon) return a;
  float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

float DistancePointSegment(Vector3 p, Vector3 a, Vector3 b) { return (p - ClosestPointOnSegment(p, a, b)).Magnitude(); }

float DistancePointBox(Vector3 p, const WorldShape& box) {
  Vector3 local = box.rotation.Inverse() * (p - box.center);
  // How far a coordinate lies beyond the faces on its axis, zero between them; a point inside the
  // box is therefore at distance 0.
  auto outside = [](float v, float h) { return std::max(std::abs(v) - h, 0.0f); };
  return Vector3{outside(local.x, box.halfExtents.x), outside(local.y, box.halfExtents.y),
                 outside(local.z, box.halfExtents.z)}
      .Magnitude();
}

std::optional<ShapeHit> RaycastShape(const WorldShape& shape, const Ray& ray, float maxDistance) {
  return shape.kind == WorldShape::Kind::Box ? RaycastBox(shape, ray, maxDistance)
                                             : RaycastCapsule(shape, ray, maxDistance);
}

bool Overlaps(const WorldShape& first, const WorldShape& second) {
  float reach = first.BoundsRadius() + second.BoundsRadius();
  if ((first.BoundsCentre() - second.BoundsCentre()).SqrMagnitude() > reach * reach) return false;
  using Kind = WorldShape::Kind;
  if (first.kind == Kind::Box && second.kind == Kind::Box) return BoxesOverlap(first, second);
  // Swaps the sides so that the capsule comes first; the second call cannot swap again, because
  // its first shape is no box.
  if (first.kind == Kind::Box) return Overlaps(second, first);
  const WorldShape& capsule = first;
  auto along = [&](float t) { return Vector3::Lerp(capsule.a, capsule.b, t); };
  if (second.kind == Kind::Box)
    return MinimumOnUnitInterval([&](float t) { return DistancePointBox(along(t), second); }) <= capsule.radius;
  // Slides a point along the first segment and takes its least distance to the second. Spheres of
  // radius 1 and 0.5 with centres 1.5 apart just touch and count as overlapping.
  float gap = MinimumOnUnitInterval([&](float t) { return DistancePointSegment(along(t), second.a, second.b); });
  return gap <= capsule.radius + second.radius;
}

}  // namespace platform
