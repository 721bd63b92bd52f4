/*
 * Turns what the main camera sees into triangles in target pixels, in painter's order, and records
 * them in the retained layer. Record sets the camera, view rotation and projection that the other
 * steps read, so it has to come first in a frame. The sky goes straight to the layer; meshes,
 * particles and lines are moved into view space and meet in Emit, which projects them and adds to
 * triangles_ and order_ together. Only the small keys are sorted, and Flush follows their indices
 * back to the triangles.
 */
#include "app/render/world_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/world/camera.h"
#include "platform/world/cameras.h"
#include "platform/world/line_renderer.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/particle_emitter.h"
#include "platform/world/renderables.h"
#include "platform/world/skybox.h"

namespace app::render {

using platform::Color;
using platform::Vector2;
using platform::Vector3;

namespace {

// Particles shrink away over this last share of their lives (shrinking, not fading: an
// opaque particle is drawn without blending, far cheaper on the software renderer).
constexpr float FadeShare = 0.25f;
// Triangles of less area than this (in target pixels) cover a pixel at most: left out, as a
// far crowd's small faces would cost more to hand over than they show.
constexpr float MinTriangleArea = 0.25f;
// Elevation in degrees at which the sky reaches its overhead colour.
constexpr float SkyTopElevation = 50;

// Clamped first so that a colour brighter than 1 cannot wrap round, then rounded: 1.7 gives 255,
// and 0.5 gives 127.5, which becomes 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void WorldRenderer::Record(platform::Engine& engine, RetainedLayer& layer, const Letterbox& letterbox) {
  // Emptied before the camera check, so a frame without a camera counts no triangles instead of
  // the last frame's.
  triangles_.clear();
  order_.clear();
  camera_ = engine.Service<platform::Cameras>().Main();
  if (!camera_) return;
  const platform::Node& eye = camera_->GetNode();
  cameraPosition_ = eye.Position();
  toView_ = eye.Rotation().Inverse();
  // Turned into view space once, so faces can be lit from their view-space corners.
  sunInView_ = toView_ * SunDirection.Normalized();
  // The tangent is of half the vertical angle: a field of view of 60 degrees gives tan 30, about
  // 0.577.
  projection_ = {std::tan(camera_->fieldOfView * 0.5f * platform::Deg2Rad),
                 camera_->aspect,
                 letterbox.offsetX,
                 letterbox.offsetY,
                 letterbox.stageWidth * letterbox.scale,
                 letterbox.stageHeight * letterbox.scale};
  tanHalfWidth_ = projection_.tanHalfHeight * projection_.aspect;

  // Recorded ahead of Flush, which puts the sky behind every triangle.
  if (const auto* sky = eye.GetComponent<platform::Skybox>()) RecordSky(*sky, layer);
  const auto& renderables = engine.Service<platform::Renderables>();
  for (const platform::MeshRenderer* r : renderables.Meshes()) AddMesh(*r);
  for (const platform::ParticleEmitter* e : renderables.Emitters()) AddParticles(*e);
  for (const platform::LineRenderer* l : renderables.Lines()) AddLine(*l);
  // Far to near within each sorting order; the index keeps ties in a fixed order.
  std::sort(order_.begin(), order_.end(), [](const SortKey& a, const SortKey& b) {
    // The sorting order outranks depth: (order 0, depth 4), (1, 20) and (0, 9) are drawn as (0,
    // 9), (0, 4), (1, 20).
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
  });
  Flush(layer);
}

void WorldRenderer::RecordSky(const platform::Skybox& sky, RetainedLayer& layer) {
  const platform::Quaternion toWorld = toView_.Inverse();
  // Whole target rows, so the bands are plain rectangle fills: the cheapest thing to draw.
  const int left = static_cast<int>(std::floor(projection_.left));
  const int right = static_cast<int>(std::ceil(projection_.left + projection_.width));
  const int stageTop = static_cast<int>(std::floor(projection_.top));
  const int stageBottom = static_cast<int>(std::ceil(projection_.top + projection_.height));
  int top = stageTop;
  for (int band = 0; band < SkyBands && top < stageBottom; ++band) {
    // Each edge is worked out from the stage's top, so rounding does not add up: 100 rows end the
    // first bands at 4, 8, 12, 16, 20 and 25. The last band takes the exact bottom, leaving no
    // gap.
    const int bottom = band + 1 == SkyBands ? stageBottom : stageTop + (stageBottom - stageTop) * (band + 1) / SkyBands;
    // The band's colour is the sky's at its middle row, straight ahead.
    const float middle = (static_cast<float>(top + bottom) * 0.5f - projection_.top) / projection_.height;
    // The stage's top edge (0) looks up by tanHalfHeight, its middle (0.5) straight ahead and its
    // bottom (1) down; toWorld then adds the camera's own tilt.
    const Vector3 ray = toWorld * Vector3{0, (1 - 2 * middle) * projection_.tanHalfHeight, 1};
    const float elevation = std::atan2(ray.y, std::hypot(ray.x, ray.z)) * platform::Rad2Deg;
    // An elevation of 25 degrees is halfway to the overhead colour; everything below the horizon
    // keeps the horizon colour.
    const float t = std::clamp(elevation / SkyTopElevation, 0.0f, 1.0f);
    Color c = Color::Lerp(sky.material.horizonColor, sky.material.color, t);
    c.a = 1;
    layer.SolidFillRect(ToSdl(c), {left, top, right - left, bottom - top});
    top = bottom;
  }
}

// Tests the bounding sphere first, then moves each vertex into view space once, so faces that
// share corners share the work, and last culls, lights and clips face by face.
void WorldRenderer::AddMesh(const platform::MeshRenderer& renderer) {
  const platform::Mesh* mesh = renderer.GetMesh();
  if (!mesh || mesh->faces.empty()) return;
  const platform::Node& node = renderer.GetNode();
  const Vector3 scale = node.LossyScale();
  const platform::Quaternion rotation = toView_ * node.Rotation();
  const Vector3 offset = toView_ * (node.Position() - cameraPosition_);

  // Whole objects out of view are skipped before their vertices are touched.
  const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  const Vector3 centre = rotation * Vector3::Scale(mesh->boundsCenter, scale) + offset;
  // Grown by the largest axis, so the sphere still holds the mesh under uneven scale: a radius of
  // 0.5 at scale (1, -3, 2) becomes 1.5.
  const float radius = mesh->boundsRadius * largest;
  const float nearZ = camera_->nearClipPlane, farZ = camera_->CullDistance(node.layer);
  if (centre.z + radius < nearZ || centre.z - radius > farZ) return;
  // The view is widest at the sphere's far end. Testing the sides there may keep an object that
  // does not show, but drops none that does.
  const float reach = std::max(centre.z + radius, 0.0f);
  if (centre.x - radius > reach * tanHalfWidth_ || centre.x + radius < -reach * tanHalfWidth_) return;
  if (centre.y - radius > reach * projection_.tanHalfHeight || centre.y + radius < -reach * projection_.tanHalfHeight)
    return;

  viewVertices_.resize(mesh->vertices.size());
  for (std::size_t i = 0; i < mesh->vertices.size(); ++i)
    viewVertices_[i] = rotation * Vector3::Scale(mesh->vertices[i], scale) + offset;

  const platform::Material& material = renderer.material;
  SDL_Texture* texture = nullptr;
  int textureW = 0, textureH = 0;
  // Without a texture name, coordinates or a known size the texture stays null and the faces are
  // drawn in plain colour.
  if (!material.texture.empty() && !mesh->uv.empty() && sprites_.Size(material.texture, textureW, textureH))
    texture = sprites_.Scaled(material.texture, textureW, textureH, 0).texture;
  // A mirrored node turns its faces inside out; swapping two corners turns them back.
  const bool mirrored = scale.x * scale.y * scale.z < 0;

  for (const platform::MeshFace& face : mesh->faces) {
    // One or three negative axes mirror the mesh; two amount to a half turn and need no swap.
    const int b = mirrored ? face.c : face.b, c = mirrored ? face.b : face.c;
    const Vector3 pa = viewVertices_[face.a], pb = viewVertices_[b], pc = viewVertices_[c];
    if (pa.z < nearZ && pb.z < nearZ && pc.z < nearZ) continue;
    // Works on unclipped corners too, as the eye is the origin and only its side of the face's
    // plane counts. Faces without area fail here, so the normal below has a length.
    if (!FacesCamera(pa, pb, pc)) continue;
    Color color = Multiply(face.color, material.color);
    if (material.lit) {
      const Vector3 normal = Vector3::Cross(pb - pa, pc - pa).Normalized();
      // The sun vector points the way the light travels, hence the minus: a dot product of -0.5
      // gives 0.45 + 0.55 * 0.5 = 0.725.
      const float light = Ambient + (1 - Ambient) * std::max(0.0f, -Vector3::Dot(normal, sunInView_));
      color = {color.r * light, color.g * light, color.b * light, color.a};
    }
    auto uvOf = [mesh](int i) { return mesh->uv.empty() ? Vector2{} : mesh->uv[static_cast<std::size_t>(i)]; };
    const std::array<ViewVertex, 3> corners{{{pa, uvOf(face.a)}, {pb, uvOf(b)}, {pc, uvOf(c)}}};
    // Taken before clipping, so both triangles of a clipped face get the same depth.
    const float depth = (pa.z + pb.z + pc.z) / 3;
    if (pa.z >= nearZ && pb.z >= nearZ && pc.z >= nearZ) {
      Emit(corners.data(), 3, ToSdl(color), texture, renderer.sortingOrder, depth, true);
    } else {
      std::array<ViewVertex, 4> clipped;
      // Projection divides by depth, so nothing nearer than the plane may reach Emit. One corner
      // cut off leaves four corners, two cut off leave three.
      const std::size_t n = ClipNear(corners, nearZ, clipped);
      if (n >= 3) Emit(clipped.data(), n, ToSdl(color), texture, renderer.sortingOrder, depth, true);
    }
  }
}

void WorldRenderer::AddParticles(const platform::ParticleEmitter& emitter) {
  const float nearZ = camera_->nearClipPlane, farZ = camera_->CullDistance(emitter.GetNode().layer);
  for (const platform::Particle& p : emitter.Particles()) {
    const Vector3 head = toView_ * (p.position - cameraPosition_);
    if (head.z < nearZ || head.z > farZ) continue;
    const float left = p.lifetime - p.age;
    // With a lifetime of 2 the shrinking takes the last 0.5: at age 1.8 the particle has 0.4 of
    // its size. A lifetime of zero keeps full size and avoids the division.
    const float fade = p.lifetime > 0 ? std::clamp(left / (FadeShare * p.lifetime), 0.0f, 1.0f) : 1.0f;
    const float half = p.size * 0.5f * fade;
    const Color color = emitter.color;
    if (color.a <= 0 || half <= 0) continue;
    ViewVertex quad[4];
    Vector3 tail = toView_ * (p.position - p.velocity * emitter.stretch - cameraPosition_);
    Vector2 along{head.x - tail.x, head.y - tail.y};
    // Particles are not clipped, so a tail nearer than the near plane falls back to the square, as
    // does a streak seen end-on, which has no direction to normalize.
    if (emitter.stretch > 0 && tail.z >= nearZ && along.Magnitude() > 1e-5f) {
      // A streak from where the particle was to where it is, as wide as the particle.
      along = along / along.Magnitude();
      const Vector3 side{-along.y * half, along.x * half, 0};
      quad[0] = {tail - side, {}};
      quad[1] = {head - side, {}};
      quad[2] = {head + side, {}};
      quad[3] = {tail + side, {}};
    } else {
      quad[0] = {head + Vector3{-half, -half, 0}, {}};
      quad[1] = {head + Vector3{-half, half, 0}, {}};
      quad[2] = {head + Vector3{half, half, 0}, {}};
      quad[3] = {head + Vector3{half, -half, 0}, {}};
    }
    Emit(quad, 4, ToSdl(color), nullptr, 0, head.z, false);
  }
}

void WorldRenderer::AddLine(const platform::LineRenderer& line) {
  const std::vector<Vector3>& points = line.Positions();
  if (points.size() < 2) return;
  const platform::Node& node = line.GetNode();
  const float nearZ = camera_->nearClipPlane, farZ = camera_->CullDistance(node.layer);
  // World units one and a half target pixels span at view depth 1: a line never thins
  // below that, so it always covers the pixel centres along its way.
  const float minWidth = 1.5f * 2 * projection_.tanHalfHeight / projection_.height;
  // At least 1, thanks to the size check above. Width and colour follow the point's index, not the
  // length: of 5 points, the second segment runs from 0.25 to 0.5.
  const float segments = static_cast<float>(points.size() - 1);
  auto toView = [&](std::size_t i) {
    const Vector3 world = line.useWorldSpace ? points[i] : node.TransformPoint(points[i]);
    return toView_ * (world - cameraPosition_);
  };
  Vector3 a = toView(0);
  for (std::size_t i = 1; i < points.size(); ++i) {
    Vector3 b = toView(i);
    // Kept because b may be moved to the near plane below, while the next segment has to start
    // from the real point.
    const Vector3 next = b;
    const float t0 = static_cast<float>(i - 1) / segments, t1 = static_cast<float>(i) / segments;
    float w0 = line.WidthAt(t0), w1 = line.WidthAt(t1);
    // The part in front of the near plane only.
    if (a.z < nearZ && b.z < nearZ) {
      a = next;
      continue;
    }
    // Just one end is too near here, so the divisor is not zero: depths 0.1 and 1.1 with the plane
    // at 0.3 move a by 0.2 of the way.
    if (a.z < nearZ) a = a + (b - a) * ((nearZ - a.z) / (b.z - a.z));
    if (b.z < nearZ) b = b + (a - b) * ((nearZ - b.z) / (a.z - b.z));
    if (std::min(a.z, b.z) <= farZ) {
      // Widened across its direction on the screen, as a flat ribbon facing the camera.
      Vector2 along{b.x / b.z - a.x / a.z, b.y / b.z - a.y / a.z};
      const float length = along.Magnitude();
      // A segment pointing at the eye has no direction on the screen; any fixed one avoids
      // dividing by zero.
      along = length > 1e-7f ? along / length : Vector2{1, 0};
      const Vector3 across{-along.y, along.x, 0};
      // The minimum grows with depth because perspective shrinks it again: 0.0016 at depth 1 is
      // 0.016 at depth 10.
      const float h0 = 0.5f * std::max(w0, minWidth * a.z), h1 = 0.5f * std::max(w1, minWidth * b.z);
      const Color c = Color::Lerp(line.ColorAt(t0), line.ColorAt(t1), 0.5f);
      const ViewVertex quad[4] = {{a - across * h0, {}}, {b - across * h1, {}}, {b + across * h1, {}}, {a + across * h0, {}}};
      Emit(quad, 4, ToSdl(c), nullptr, 0, (a.z + b.z) * 0.5f, false);
    }
    a = next;
  }
}

void WorldRenderer::Emit(const ViewVertex* corners, std::size_t count, SDL_Color color, SDL_Texture* texture, int order,
                         float depth, bool dropSpecks) {
  SDL_Vertex v[4];
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (std::size_t i = 0; i < count; ++i) {
    const Vector2 p = projection_.ToTarget(corners[i].position);
    // Mesh coordinates count v upwards and SDL counts it downwards, so 0.25 becomes 0.75.
    v[i] = {{p.x, p.y}, color, {corners[i].uv.x, 1 - corners[i].uv.y}};
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (x1 < projection_.left || x0 > projection_.left + projection_.width || y1 < projection_.top ||
      y0 > projection_.top + projection_.height)
    return;
  // A fan round the first corner: four corners give (0, 1, 2) and (0, 2, 3), which needs a convex
  // outline.
  for (std::size_t first = 1; first + 1 < count; ++first) {
    if (dropSpecks) {
      const SDL_FPoint a = v[0].position, b = v[first].position, c = v[first + 1].position;
      const float area = 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
      if (area < MinTriangleArea) continue;
    }
    // Has to come before the push below, while the size is still the new triangle's index.
    order_.push_back({order, depth, static_cast<int>(triangles_.size())});
    triangles_.push_back({{v[0], v[first], v[first + 1]}, texture, !texture && color.a == 255});
  }
}

void WorldRenderer::Flush(RetainedLayer& layer) {
  batch_.clear();
  SDL_Texture* texture = nullptr;
  bool solid = true;
  auto send = [&] {
    const int count = static_cast<int>(batch_.size());
    if (count == 0) return;
    if (solid)
      layer.SolidGeometry(batch_.data(), count);
    else
      layer.Geometry(texture, {255, 255, 255, 255}, batch_.data(), count);
    batch_.clear();
  };
  // Runs of triangles drawn the same way go in one call; the order stays the sorted one.
  for (const SortKey& key : order_) {
    const Triangle& t = triangles_[static_cast<std::size_t>(key.index)];
    // Only neighbours merge, as regrouping would break the depth order: textures A, A, B, A make
    // three calls.
    if (t.texture != texture || t.solid != solid) {
      send();
      texture = t.texture;
      solid = t.solid;
    }
    batch_.insert(batch_.end(), t.v, t.v + 3);
  }
  // The last run has no change after it to send it.
  send();
}

}  // namespace app::render
