#include "app/render/world_view.h"

namespace app::render {

std::size_t ClipNear(const std::array<ViewVertex, 3>& t, float nearZ, std::array<ViewVertex, 4>& out) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const ViewVertex& a = t[i];
    const ViewVertex& b = t[(i + 1) % 3];
    const float da = a.position.z - nearZ, db = b.position.z - nearZ;
    if (da >= 0) out[n++] = a;
    if ((da > 0 && db < 0) || (da < 0 && db > 0)) {
      // The edge crosses the plane: keep the crossing point, with its share of the ends.
      const float s = (nearZ - a.position.z) / (b.position.z - a.position.z);
      ViewVertex cut{platform::Vector3::Lerp(a.position, b.position, s), platform::Vector2::Lerp(a.uv, b.uv, s)};
      cut.position.z = nearZ;
      out[n++] = cut;
    }
  }
  return n;
}

}  // namespace app::render
