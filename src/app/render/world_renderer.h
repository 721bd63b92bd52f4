#pragma once
// Draws the 3D world the main camera sees, under the UI: the sky of the camera's Skybox,
// then every live mesh renderer and particle, as triangles through SDL_RenderGeometry. There
// is no depth buffer: back faces are culled, triangles are clipped at the near plane and
// drawn by sorting order, then far to near by the depth of their centre. Lit materials are
// flat-shaded by one sun. Particles are camera-facing quads sorted with the triangles;
// they shrink away at the end of their lives and blend only when their colour is translucent.
// Line renderers are camera-facing ribbons sorted the same way.
#include <cstddef>
#include <vector>

#include <SDL.h>

#include "app/render/letterbox.h"
#include "app/render/retained_layer.h"
#include "app/render/sprite_cache.h"
#include "app/render/world_view.h"
#include "platform/math.h"

namespace platform {
class Camera;
class Engine;
class LineRenderer;
class MeshRenderer;
class ParticleEmitter;
class Skybox;
struct Material;
}  // namespace platform

namespace app::render {

class WorldRenderer {
 public:
  // The sun shines along this world direction; faces turned from it keep the ambient share.
  static constexpr platform::Vector3 SunDirection{0.35f, -0.8f, 0.5f};
  static constexpr float Ambient = 0.45f;
  // Sky bands between the horizon and the top of the view: flat colours, cheap to fill.
  static constexpr int SkyBands = 24;

  explicit WorldRenderer(SpriteCache& sprites) : sprites_(sprites) {}

  // Records the world into `layer` inside the stage that `letterbox` places; nothing when
  // there is no main camera.
  void Record(platform::Engine& engine, RetainedLayer& layer, const Letterbox& letterbox);

  // Triangles drawn by the last Record (particles count two each).
  std::size_t LastTriangleCount() const { return order_.size(); }

 private:
  struct Triangle {
    SDL_Vertex v[3];
    SDL_Texture* texture;
    bool solid;  // untextured and opaque: written without blending
  };
  struct SortKey {
    int order;
    float depth;
    int index;
  };

  void RecordSky(const platform::Skybox& sky, RetainedLayer& layer);
  void AddMesh(const platform::MeshRenderer& renderer);
  void AddParticles(const platform::ParticleEmitter& emitter);
  // A polyline as camera-facing ribbons, at least 1.5 pixels wide, clipped at the near plane.
  void AddLine(const platform::LineRenderer& line);
  // A clipped view-space polygon of 3 or 4 corners as one or two triangles; with
  // `dropSpecks`, triangles too small to show are left out.
  void Emit(const ViewVertex* corners, std::size_t count, SDL_Color color, SDL_Texture* texture, int order, float depth,
            bool dropSpecks);
  void Flush(RetainedLayer& layer);

  SpriteCache& sprites_;
  // Of the frame being recorded.
  platform::Vector3 cameraPosition_;
  platform::Quaternion toView_;  // world rotation into view space
  platform::Vector3 sunInView_;
  const platform::Camera* camera_ = nullptr;
  Projection projection_;
  float tanHalfWidth_ = 0;
  // Reused from frame to frame.
  std::vector<platform::Vector3> viewVertices_;
  std::vector<Triangle> triangles_;
  std::vector<SortKey> order_;
  std::vector<SDL_Vertex> batch_;
};

}  // namespace app::render
