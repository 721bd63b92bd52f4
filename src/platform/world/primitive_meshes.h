#pragma once
// The built-in meshes by their resource names, in white, sized as engines size them:
// "Primitive/Box" a 1-unit cube, "Primitive/Sphere" of diameter 1, "Primitive/Cylinder" and
// "Primitive/Capsule" of diameter 1 and height 2 along y, "Primitive/Plane" 10 × 10 units
// facing up (in 10 × 10 cells, so far-to-near sorting has pieces to order). All centred on
// the origin.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/world/mesh.h"

namespace platform {

// The primitive of that name ("Box", "Sphere", ...: without the "Primitive/" prefix), or
// nothing.
std::optional<Mesh> PrimitiveMesh(std::string_view name);

// Every primitive name, for listings and tests.
const std::vector<std::string_view>& PrimitiveNames();

}  // namespace platform
