#pragma once
// A low-poly mesh: vertices, optional texture coordinates, and triangles each with its own
// colour (flat, one colour a face). A face is front facing when its corners run clockwise as
// seen from the front, so its normal is Cross(b - a, c - a).
//
// The resource format ("Models/<Name>", JSON):
//   {"vertices": [[x, y, z], ...],
//    "uv": [[u, v], ...],                 optional, one per vertex
//    "colors": [[r, g, b], ...],          optional palette, components 0..1
//    "faces": [[a, b, c], [a, b, c, k], ...]}  vertex indices, then a palette index
// A face without a palette index is white (the material's colour shows as it is).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math.h"

namespace platform {

struct MeshFace {
  int a = 0, b = 0, c = 0;
  Color color = Color::White();
};

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;  // empty, or one per vertex
  std::vector<MeshFace> faces;
  // The sphere around the vertices in the mesh's own space, for culling whole objects.
  Vector3 boundsCenter;
  float boundsRadius = 0;

  // Recomputes the bounding sphere from the vertices.
  void ComputeBounds();
};

// A mesh from its resource JSON; nothing, with the first fault in `error`, when a vertex,
// face or colour is malformed or a face names a vertex or colour that does not exist.
std::optional<Mesh> ParseMesh(const nlohmann::json& json, std::string& error);

}  // namespace platform
