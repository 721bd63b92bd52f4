/*
 * Builds the primitive meshes from formulas, afresh on each request. The shape functions place
 * vertices through a Builder and join them into quads, which it splits into triangles and winds to
 * face outward. Sphere, cylinder and capsule differ only in the profile they hand to Revolve; box
 * and plane lay out their own corners. The name list and the lookup at the end are separate, so a
 * new primitive has to be entered in both.
 */
#include "platform/world/primitive_meshes.h"

#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr int Segments = 12;  // around the y axis of round shapes

// Adds faces turned so that they face away from the shape's centre (every primitive is
// convex), whatever order the corners are given in.
class Builder {
 public:
  int Vertex(Vector3 p, Vector2 uv = {}) {
    mesh_.vertices.push_back(p);
    mesh_.uv.push_back(uv);
    return static_cast<int>(mesh_.vertices.size()) - 1;
  }
  void Triangle(int a, int b, int c, Vector3 outward) {
    const auto& v = mesh_.vertices;
    // The cross product is twice the triangle's area long, so the test below drops faces of almost
    // no area. An exact zero test would not do: at a sphere's lower pole the float sine of Pi
    // leaves a tiny radius.
    const Vector3 n = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    if (n.SqrMagnitude() < 1e-12f) return;  // a pole's sliver
    // Swapping two corners reverses the winding, after which the normal points along `outward`.
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    mesh_.faces.push_back({a, b, c, Color::White()});
  }
  void Triangle(int a, int b, int c) {
    const auto& v = mesh_.vertices;
    Triangle(a, b, c, (v[a] + v[b] + v[c]) / 3.0f);
  }
  // Corners must go round the edge, since the split runs along the diagonal a-c. At a pole two
  // corners coincide and one of the two triangles is dropped.
  void Quad(int a, int b, int c, int d, Vector3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }
  // Takes the mean of the corners as the outward direction, which works for a convex shape around
  // the origin but not for a face whose plane passes through it.
  void Quad(int a, int b, int c, int d) {
    const auto& v = mesh_.vertices;
    Quad(a, b, c, d, (v[a] + v[b] + v[c] + v[d]) / 4.0f);
  }
  // Call last and once: the mesh is moved out of the builder.
  Mesh Done() {
    mesh_.ComputeBounds();
    return std::move(mesh_);
  }

 private:
  Mesh mesh_;
};

Mesh Box() {
  Builder b;
  // Each side has its own corners, so texture coordinates stay per side.
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    // Taking the axes in turn gives each side its two in-plane directions: for the x sides, u is y
    // and w is z. Both signs use the same corner order; Triangle flips the winding where needed.
    const Vector3 n = axes[axis], u = axes[(axis + 1) % 3], w = axes[(axis + 2) % 3];
    for (float sign : {1.0f, -1.0f}) {
      const Vector3 c = n * (0.5f * sign);
      const int p0 = b.Vertex(c - u * 0.5f - w * 0.5f, {0, 0});
      const int p1 = b.Vertex(c + u * 0.5f - w * 0.5f, {1, 0});
      const int p2 = b.Vertex(c + u * 0.5f + w * 0.5f, {1, 1});
      const int p3 = b.Vertex(c - u * 0.5f + w * 0.5f, {0, 1});
      b.Quad(p0, p1, p2, p3, n * sign);
    }
  }
  return b.Done();
}

// A solid of revolution about y from a profile of (radius, y) points, top to bottom; points
// of radius 0 are poles.
Mesh Revolve(const std::vector<Vector2>& profile) {
  Builder b;
  std::vector<std::vector<int>> rings;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const Vector2 p = profile[i];
    std::vector<int> ring;
    // Spreads v evenly over the profile points, not by height: four points give 1, 2/3, 1/3 and 0.
    // The profile needs at least two points, or this divides by zero.
    const float v = 1.0f - static_cast<float>(i) / static_cast<float>(profile.size() - 1);
    // One vertex more than there are segments: the last repeats the first position with u = 1, so
    // the texture does not run backwards across the seam.
    for (int s = 0; s <= Segments; ++s) {
      const float a = 2 * Pi * static_cast<float>(s) / Segments;
      ring.push_back(b.Vertex({p.x * std::cos(a), p.y, p.x * std::sin(a)}, {static_cast<float>(s) / Segments, v}));
    }
    rings.push_back(std::move(ring));
  }
  for (std::size_t i = 0; i + 1 < rings.size(); ++i)
    for (int s = 0; s < Segments; ++s) b.Quad(rings[i][s], rings[i][s + 1], rings[i + 1][s + 1], rings[i + 1][s]);
  return b.Done();
}

Mesh Sphere() {
  std::vector<Vector2> profile;
  constexpr int Rings = 8;
  for (int i = 0; i <= Rings; ++i) {
    const float a = Pi * static_cast<float>(i) / Rings;
    profile.push_back({0.5f * std::sin(a), 0.5f * std::cos(a)});
  }
  return Revolve(profile);
}

// Pole, upper rim, lower rim, pole: the three bands become the top disc, the side and the bottom
// disc.
Mesh Cylinder() { return Revolve({{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}}); }

Mesh Capsule() {
  std::vector<Vector2> profile;
  constexpr int CapRings = 4;
  for (int i = 0; i <= CapRings; ++i) {
    const float a = 0.5f * Pi * static_cast<float>(i) / CapRings;
    profile.push_back({0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  // Starts again at full radius, at y = -0.5; the band between the two equal rings is the
  // capsule's straight side.
  for (int i = 0; i <= CapRings; ++i) {
    const float a = 0.5f * Pi * static_cast<float>(i) / CapRings;
    profile.push_back({0.5f * std::cos(a), -0.5f - 0.5f * std::sin(a)});
  }
  return Revolve(profile);
}

Mesh Plane() {
  Builder b;
  constexpr int Cells = 10;
  constexpr float Size = 10;
  for (int z = 0; z <= Cells; ++z)
    for (int x = 0; x <= Cells; ++x) {
      const float u = static_cast<float>(x) / Cells, v = static_cast<float>(z) / Cells;
      b.Vertex({(u - 0.5f) * Size, 0, (v - 0.5f) * Size}, {u, v});
    }
  // Matches the row-by-row order in which the vertices were added, 11 to a row: at(0, 1) is 11.
  auto at = [](int x, int z) { return z * (Cells + 1) + x; };
  // The direction is given explicitly because the plane contains the origin: the corners' mean
  // lies in it and could not tell up from down.
  for (int z = 0; z < Cells; ++z)
    for (int x = 0; x < Cells; ++x) b.Quad(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1), Vector3::Up());
  return b.Done();
}

}  // namespace

const std::vector<std::string_view>& PrimitiveNames() {
  static const std::vector<std::string_view> names = {"Box", "Cylinder", "Sphere", "Plane", "Capsule"};
  return names;
}

std::optional<Mesh> PrimitiveMesh(std::string_view name) {
  if (name == "Box") return Box();
  if (name == "Cylinder") return Cylinder();
  if (name == "Sphere") return Sphere();
  if (name == "Plane") return Plane();
  if (name == "Capsule") return Capsule();
  return std::nullopt;
}

}  // namespace platform
