/*
 * Parses a mesh resource and computes its bounding sphere. ParseMesh reads vertices first, then
 * texture coordinates, palette and faces, because the later parts are checked against the counts
 * of the earlier ones. The first fault ends parsing with a message and no mesh. After success,
 * every face index lies within the vertex list and the bounds match the vertices.
 */
#include "platform/world/mesh.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// True only for an array of exactly `count` numbers, which lets callers index and convert the
// elements without further checks.
bool Numbers(const nlohmann::json& v, std::size_t count) {
  if (!v.is_array() || v.size() != count) return false;
  return std::all_of(v.begin(), v.end(), [](const nlohmann::json& n) { return n.is_number(); });
}

bool Index(const nlohmann::json& v, int limit, int& out) {
  if (!v.is_number_integer()) return false;
  // Read in a wide type and compared with the limit before narrowing, so a large number cannot
  // wrap into a valid index. A limit of 0 refuses everything.
  const long long i = v.get<long long>();
  if (i < 0 || i >= limit) return false;
  out = static_cast<int>(i);
  return true;
}

}  // namespace

void Mesh::ComputeBounds() {
  // The loop below is seeded with the first vertex, so an empty mesh must leave here, with a zero
  // sphere.
  if (vertices.empty()) {
    boundsCenter = {};
    boundsRadius = 0;
    return;
  }
  Vector3 lo = vertices[0], hi = vertices[0];
  for (Vector3 v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  // The centre is that of the axis-aligned box, and the radius reaches the farthest vertex; it
  // holds all vertices but need not be the smallest such sphere. For (0, 0, 0), (4, 0, 0) and (0,
  // 2, 0) the centre is (2, 1, 0) and the radius about 2.24.
  boundsCenter = (lo + hi) * 0.5f;
  boundsRadius = 0;
  for (Vector3 v : vertices) boundsRadius = std::max(boundsRadius, Vector3::Distance(v, boundsCenter));
}

std::optional<Mesh> ParseMesh(const nlohmann::json& json, std::string& error) {
  auto fail = [&error](std::string message) -> std::optional<Mesh> {
    error = std::move(message);
    return std::nullopt;
  };
  if (!json.is_object()) return fail("is no JSON object");
  Mesh mesh;

  auto vertices = json.find("vertices");
  if (vertices == json.end() || !vertices->is_array() || vertices->empty()) return fail("has no \"vertices\" list");
  for (std::size_t i = 0; i < vertices->size(); ++i) {
    const auto& v = (*vertices)[i];
    if (!Numbers(v, 3)) return fail("vertex " + std::to_string(i) + " is no [x, y, z]");
    mesh.vertices.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
  }

  if (auto uv = json.find("uv"); uv != json.end()) {
    // A present list must match the vertices one to one, so an empty one is a fault too; leave the
    // field out for a mesh without texture coordinates.
    if (!uv->is_array() || uv->size() != mesh.vertices.size())
      return fail("has " + std::to_string(uv->is_array() ? uv->size() : 0) + " texture coordinates for " +
                  std::to_string(mesh.vertices.size()) + " vertices");
    for (std::size_t i = 0; i < uv->size(); ++i) {
      const auto& t = (*uv)[i];
      if (!Numbers(t, 2)) return fail("texture coordinate " + std::to_string(i) + " is no [u, v]");
      mesh.uv.push_back({t[0].get<float>(), t[1].get<float>()});
    }
  }

  std::vector<Color> palette;
  if (auto colors = json.find("colors"); colors != json.end()) {
    if (!colors->is_array()) return fail("has a \"colors\" field that is no list");
    for (std::size_t i = 0; i < colors->size(); ++i) {
      const auto& c = (*colors)[i];
      const bool shaped = Numbers(c, 3) || Numbers(c, 4);
      // The shape test comes first and short-circuits; converting an element that is no number
      // would throw.
      if (!shaped || std::any_of(c.begin(), c.end(), [](const nlohmann::json& n) {
            const float f = n.get<float>();
            return f < 0 || f > 1;
          }))
        return fail("colour " + std::to_string(i) + " is no [r, g, b] of numbers from 0 to 1");
      palette.push_back(
          {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() > 3 ? c[3].get<float>() : 1.0f});
    }
  }

  auto faces = json.find("faces");
  if (faces == json.end() || !faces->is_array() || faces->empty()) return fail("has no \"faces\" list");
  const int vertexCount = static_cast<int>(mesh.vertices.size());
  const int colorCount = static_cast<int>(palette.size());
  for (std::size_t i = 0; i < faces->size(); ++i) {
    const auto& f = (*faces)[i];
    const std::string face = "face " + std::to_string(i);
    if (!f.is_array() || (f.size() != 3 && f.size() != 4)) return fail(face + " is no [a, b, c] or [a, b, c, colour]");
    MeshFace out;
    // Non-integers fail here as well as indices out of range. With four vertices the message reads
    // "outside 0..3".
    if (!Index(f[0], vertexCount, out.a) || !Index(f[1], vertexCount, out.b) || !Index(f[2], vertexCount, out.c))
      return fail(face + " names a vertex outside 0.." + std::to_string(vertexCount - 1));
    if (f.size() == 4) {
      int k = 0;
      // Without a palette the limit is 0, so any colour index fails. dump() prints the value
      // whatever its JSON type.
      if (!Index(f[3], colorCount, k))
        return fail(face + " names colour " + f[3].dump() + " of a palette of " + std::to_string(colorCount));
      out.color = palette[static_cast<std::size_t>(k)];
    }
    mesh.faces.push_back(out);
  }
  // Has to follow the last change to the vertices, as the bounds are stored and not updated by
  // themselves.
  mesh.ComputeBounds();
  return mesh;
}

}  // namespace platform
