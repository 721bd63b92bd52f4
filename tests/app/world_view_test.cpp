/*
 * Checks the view-space geometry behind drawing the world: which triangles face the camera, how a
 * triangle is cut at the near plane, and where a point lands in the viewport. The first tests feed
 * plain numbers to the functions, with the camera at the origin looking along +z. The last one
 * compares the projection with a real camera component, so the two cannot drift apart unnoticed.
 */
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "app/render/world_view.h"
#include "platform/node.h"
#include "platform/world/camera.h"
#include "support/engine_fixture.h"

namespace {

using app::render::ClipNear;
using app::render::FacesCamera;
using app::render::Projection;
using app::render::ViewVertex;
using platform::Vector3;

struct ViewFacingCase {
  const char* name;
  Vector3 a, b, c;
  bool faces;
};

TEST(WorldView, OnlyTrianglesClockwiseAsTheCameraSeesThemFaceIt) {
  // With y up and x to the right, going from a corner up and then right is clockwise. The edge-on
  // triangle lies in the plane x = 0, which passes through the camera, so it has no visible side
  // and counts as not facing.
  const ViewFacingCase cases[] = {
      {"clockwise ahead", {0, 0, 5}, {0, 1, 5}, {1, 0, 5}, true},
      {"counter-clockwise ahead", {0, 0, 5}, {1, 0, 5}, {0, 1, 5}, false},
      {"floor below, seen from above", {-1, -1, 2}, {-1, -1, 4}, {1, -1, 4}, true},
      {"floor below, seen from under it", {-1, -1, 2}, {1, -1, 4}, {-1, -1, 4}, false},
      {"edge on", {0, 0, 2}, {0, 0, 4}, {0, 1, 3}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(FacesCamera(c.a, c.b, c.c), c.faces) << c.name;
}

struct ClipCase {
  const char* name;
  float za, zb, zc;
  std::size_t corners;
};

TEST(WorldView, ClippingAtTheNearPlaneKeepsOnlyThePartAtOrBeyondIt) {
  const float nearZ = 1;
  // A cut adds a corner on each edge that crosses the plane. One corner behind leaves two plus two
  // cuts, so four; two behind leave one plus two cuts, so three. Corners exactly on the plane are
  // kept, which is why the sliver ends with two and encloses no area.
  const ClipCase cases[] = {
      {"all beyond", 2, 3, 4, 3}, {"all behind", -1, 0.5f, 0.9f, 0}, {"one behind", 0, 2, 2, 4},
      {"two behind", 0, 0, 3, 3}, {"one on the plane", 1, 2, 3, 3},  {"a sliver on the plane", 1, 1, -2, 2},
  };
  for (const auto& c : cases) {
    const std::array<ViewVertex, 3> t{{{{0, 0, c.za}, {0, 0}}, {{0, 1, c.zb}, {0, 1}}, {{1, 0, c.zc}, {1, 0}}}};
    std::array<ViewVertex, 4> out;
    const std::size_t n = ClipNear(t, nearZ, out);
    EXPECT_EQ(n, c.corners) << c.name;
    for (std::size_t i = 0; i < n; ++i) EXPECT_GE(out[i].position.z, nearZ - 1e-6f) << c.name;
  }
}

TEST(WorldView, ACutEdgeKeepsItsShareOfPositionAndTextureCoordinates) {
  // From z 0 to z 4 the plane at 1 lies a quarter of the way.
  const std::array<ViewVertex, 3> t{{{{-1, -1, 0}, {0, 0}}, {{-1, 3, 4}, {0, 1}}, {{3, -1, 4}, {1, 0}}}};
  ASSERT_TRUE(FacesCamera(t[0].position, t[1].position, t[2].position));
  std::array<ViewVertex, 4> out;
  ASSERT_EQ(ClipNear(t, 1, out), 4u);
  // The corner behind gives way to two cuts, a quarter along their edges: out[0] on the first
  // edge, with y = -1 + 0.25 × 4 = 0, and out[3] on the last, with x = -1 + 0.25 × 4 = 0. These
  // checks rely on that output order.
  EXPECT_NEAR(out[0].position.y, 0, 1e-5f);
  EXPECT_NEAR(out[0].position.z, 1, 1e-5f);
  EXPECT_NEAR(out[0].uv.y, 0.25f, 1e-5f);
  EXPECT_NEAR(out[3].position.x, 0, 1e-5f);
  EXPECT_NEAR(out[3].uv.x, 0.25f, 1e-5f);
  // The winding survives: the polygon still faces the camera.
  EXPECT_TRUE(FacesCamera(out[0].position, out[1].position, out[2].position));
}

class ProjectionMatchesCamera : public testing_support::EngineFixture {};

TEST_F(ProjectionMatchesCamera, TheRendererPutsAPointWhereTheCameraSaysItIs) {
  platform::Node* eye = platform::Node::Create("Camera");
  eye->SetPosition({1, 3, -2});
  eye->SetEulerAngles({12, -20, 5});
  auto* camera = eye->AddComponent<platform::Camera>();
  camera->fieldOfView = 55;
  // 27.5 is half the field of view set above, so the two must change together.
  const Projection p{std::tan(27.5f * platform::Deg2Rad), camera->aspect, 0, 0, 1, 1};
  const Vector3 points[] = {{0, 0, 10}, {-4, -2, 6}, {5, 1, 30}, {1, 3, 0.5f}};
  for (Vector3 w : points) {
    const Vector3 expected = camera->WorldToViewportPoint(w);
    // Taking off the eye's position before undoing its rotation turns the world point into the
    // view space ToViewport expects.
    const Vector3 view = eye->Rotation().Inverse() * (w - eye->Position());
    const platform::Vector2 got = p.ToViewport(view);
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(view.z, expected.z, 1e-4f);
  }
}

}  // namespace
