/*
 * Checks a camera's projection between world, viewport and screen, its view angles, rays and cull
 * distances, and the choice of the main camera. Each test places cameras on nodes through the
 * fixture and compares results with simple geometry or with the inverse conversion. Viewport
 * coordinates run from 0 to 1 across the view, screen coordinates are pixels, and both carry the
 * depth in z. Unless a test sets another size, the screen is 1080 by 1920.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/node.h"
#include "platform/world/camera.h"
#include "support/engine_fixture.h"
#include "support/expect_near.h"

using platform::Camera;
using platform::Node;
using platform::Vector3;

namespace {

using testing_support::ExpectNear;

// Clears y on its own copies, normalizes what is left and takes the arc cosine of the dot product.
// Both vectors need some extent in x or z, or there is no direction to compare.
float GroundAngle(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return std::acos(Vector3::Dot(a.Normalized(), b.Normalized())) * platform::Rad2Deg;
}

class Cameras : public testing_support::EngineFixture {
 protected:
  Camera* MakeCamera(Vector3 position, Vector3 euler, float fov = 60) {
    Node* n = Node::Create("Camera");
    n->SetPosition(position);
    n->SetEulerAngles(euler);
    Camera* c = n->AddComponent<Camera>();
    c->fieldOfView = fov;
    return c;
  }
};

struct RoundTrip {
  Vector3 position, euler;
  float fov;
  Vector3 viewport;
};

TEST_F(Cameras, ViewportPointsSurviveTheTripThroughTheWorldAtEveryDepth) {
  const RoundTrip cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 60, {0.5f, 0.5f, 1}},       {{0, 0.6f, 0}, {15, 0, 0}, 60, {0, 0, 5}},
      {{0, 0.6f, 0}, {15, 0, 0}, 60, {1, 1, 5}},         {{3, -2, 7}, {10, 45, 8}, 40, {0.2f, 0.9f, 20}},
      {{-5, 1, 2}, {0, 180, 0}, 90, {0.75f, 0.1f, 100}},
  };
  for (const auto& c : cases) {
    Camera* cam = MakeCamera(c.position, c.euler, c.fov);
    Vector3 world = cam->ViewportToWorldPoint(c.viewport);
    ExpectNear(cam->WorldToViewportPoint(world), c.viewport);
    Vector3 screen = cam->WorldToScreenPoint(world);
    // Only x and y scale to pixels and the depth passes unchanged: viewport (0.5, 0.5, 1) becomes
    // (540, 960, 1).
    ExpectNear(screen, {c.viewport.x * 1080, c.viewport.y * 1920, c.viewport.z}, 0.05f);
    ExpectNear(cam->ScreenToWorldPoint(screen), world, 0.01f);
  }
}

TEST_F(Cameras, TheEdgesOfTheViewLieOnTheViewAngle) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
  const float d = 10;
  // The field of view is the full vertical angle, so half of 60 degrees applies: 10 * tan(30) =
  // 5.77 is the top edge at depth 10. The side edge is that times the aspect, 5.77 * 0.5625 =
  // 3.25.
  float halfHeight = d * std::tan(30 * platform::Deg2Rad);
  ExpectNear(cam->WorldToViewportPoint({0, 0, d}), {0.5f, 0.5f, d});
  ExpectNear(cam->WorldToViewportPoint({0, halfHeight, d}), {0.5f, 1, d});
  ExpectNear(cam->WorldToViewportPoint({-halfHeight * cam->aspect, -halfHeight, d}), {0, 0, d});
  // A point behind the camera has a negative depth.
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, -3}).z, 0);
}

TEST_F(Cameras, HorizontalViewAngleFollowsTheAspect) {
  struct Case {
    // The expected angle is 2 * atan(tan(fov / 2) * aspect). For 60 degrees at 16:9 that is 2 *
    // atan(0.577 * 1.778) = 91.49; scaling the angle itself by the aspect would give 106.67.
    float fov, aspect, horizontal;
  } cases[] = {{60, 1, 60}, {60, 16.0f / 9.0f, 91.49f}, {90, 1, 90}, {60, 1080.0f / 1920.0f, 35.98f}};
  Camera* cam = MakeCamera({}, {});
  for (const auto& c : cases) {
    cam->fieldOfView = c.fov;
    cam->aspect = c.aspect;
    EXPECT_NEAR(cam->HorizontalFieldOfView(), c.horizontal, 0.02f) << c.fov << " " << c.aspect;
  }
}

TEST_F(Cameras, CornersMeasuredOnTheGroundPlaneGiveTheHorizontalViewAngleOfALevelCamera) {
  // The battle measures its aiming angle this way: corners at a depth, angle between them.
  Camera* cam = MakeCamera({0, 0.6f, 0}, {0, 0, 0}, 60);
  // Changing the screen size must update the aspect too, here to 16:9, as the 91.49 degrees below
  // depend on it.
  cam->SetScreenSize(1920, 1080);
  Vector3 eye = cam->GetNode().Position();
  // At depth 10 the corners lie 10.26 to either side. Dropping their heights leaves the horizontal
  // angle only because the camera is level; with a pitch, y would also hold part of the depth.
  Vector3 rightTop = cam->ViewportToWorldPoint({1, 1, 10}) - eye;
  Vector3 leftBottom = cam->ViewportToWorldPoint({0, 0, 10}) - eye;
  EXPECT_NEAR(GroundAngle(rightTop, leftBottom), cam->HorizontalFieldOfView(), 0.01f);
  EXPECT_NEAR(cam->HorizontalFieldOfView(), 91.49f, 0.02f);
}

TEST_F(Cameras, ScreenRaysStartOnTheNearPlaneAndPassThroughThePoint) {
  Camera* cam = MakeCamera({1, 2, 3}, {20, 30, 0});
  // (540, 960) is the middle of the default screen, so the ray must follow the node's forward
  // axis.
  platform::Ray centre = cam->ScreenPointToRay({540, 960, 0});
  ExpectNear(centre.direction, cam->GetNode().Forward());
  ExpectNear(centre.origin, cam->GetNode().Position() + cam->GetNode().Forward() * cam->nearClipPlane);
  platform::Ray corner = cam->ViewportPointToRay({1, 1, 0});
  Vector3 far = cam->ViewportToWorldPoint({1, 1, 50});
  // Measuring from the ray's origin instead of the eye gives the same direction, because eye,
  // near-plane corner and far corner lie on one line.
  Vector3 toFar = (far - corner.origin).Normalized();
  ExpectNear(corner.direction, toFar);
}

TEST_F(Cameras, CullDistancesDefaultToTheFarPlane) {
  Camera* cam = MakeCamera({}, {});
  cam->farClipPlane = 300;
  cam->layerCullDistances[10] = 60;
  EXPECT_FLOAT_EQ(cam->CullDistance(10), 60);
  // Layer 15 has no distance of its own, while 40 and -1 lie outside the layers; all three fall
  // back to farClipPlane.
  EXPECT_FLOAT_EQ(cam->CullDistance(15), 300);
  EXPECT_FLOAT_EQ(cam->CullDistance(40), 300);
  EXPECT_FLOAT_EQ(cam->CullDistance(-1), 300);
}

TEST_F(Cameras, MainCameraIsTheLiveOneTaggedMainCamera) {
  Camera* ui = MakeCamera({}, {});
  Camera* battle = MakeCamera({}, {});
  // Two live cameras exist, but neither has the tag, so there is no main camera and no fallback to
  // the first one.
  EXPECT_EQ(Camera::Main(), nullptr);
  battle->GetNode().tag = "MainCamera";
  EXPECT_EQ(Camera::Main(), battle);
  battle->GetNode().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  ui->GetNode().tag = "MainCamera";
  EXPECT_EQ(Camera::Main(), ui);
}

TEST_F(Cameras, EachEngineHasItsOwnMainCamera) {
  MakeCamera({}, {})->GetNode().tag = "MainCamera";
  ASSERT_NE(Camera::Main(), nullptr);
  // Replaces the engine, so a main camera remembered outside it would show up as a non-null result
  // below.
  Reset();
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
