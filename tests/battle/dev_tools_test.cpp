// The development tools on their keys.
#include <gtest/gtest.h>

#include "battle/dev_tools.h"
#include "platform/input.h"
#include "platform/node.h"
#include "platform/screen_capture.h"
#include "platform/world/camera.h"
#include "platform/world/collider.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/rigidbody.h"
#include "support/engine_fixture.h"

namespace {

class DevTools : public testing_support::EngineFixture {
 protected:
  // Each test reaches the tool through key and axis states set here, and the tools see them only
  // when Step runs a frame.
  platform::Input& In() { return engine->Service<platform::Input>(); }
};

TEST_F(DevTools, QAndEChangeTheViewAndWAndSTiltTheCamera) {
  platform::Node* node = platform::Node::Create("cam");
  auto* camera = node->AddComponent<platform::Camera>();
  auto* tool = node->AddComponent<battle::CameraMove>();
  tool->cameraSpeed = 6;
  tool->rotationSpeed = 30;
  In().SetKey("q", true);
  Step(60);
  // Sixty steps are one second, so a speed of 6 takes 6 off the starting view of 60. The half
  // second on E then gives 3 back, hence 57.
  EXPECT_NEAR(camera->fieldOfView, 54, 0.01f);
  In().SetKey("q", false);
  In().SetKey("e", true);
  Step(30);
  EXPECT_NEAR(camera->fieldOfView, 57, 0.01f);
  In().SetKey("e", false);
  In().SetKey("s", true);
  Step(60);
  EXPECT_NEAR(node->LocalEulerAngles().x, 30, 0.05f);
}

TEST_F(DevTools, TheCameraGoesHalfRoundItsTargetInItsTime) {
  platform::Node* target = platform::Node::Create("target");
  platform::Node* node = platform::Node::Create("cam", nullptr);
  node->SetPosition({0, 0, -10});
  auto* tool = node->AddComponent<battle::CameraMove>();
  tool->target = target;
  tool->delayTime = 0.5f;
  tool->time = 2;
  Step(30);
  EXPECT_NEAR(node->Position().z, -10, 0.01f) << "still waiting";
  // The wait has used the first 30 frames, and 2 seconds of travel are 120 more, with one to
  // spare. At the far end x changes fastest: one frame turns 1.5 degrees, about 0.26 at radius 10,
  // which is why x is allowed 0.3 and z only 0.1.
  Step(121);
  EXPECT_NEAR(node->Position().z, 10, 0.1f);
  EXPECT_NEAR(node->Position().x, 0, 0.3f);
}

TEST_F(DevTools, TAsksForAPictureUnderTheDataFolderNumberedFromOne) {
  auto* tool = platform::Node::Create("capture")->AddComponent<battle::CaputreTools>();
  tool->texName = "road";
  In().SetKey("t", true);
  Step();
  auto path = engine->Service<platform::ScreenCapture>().Take();
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, dir.Path() / "Art" / "TexScreen" / "road_1.png");
  // Letting go and pressing again makes a new key press, even with no frame between the two. The
  // number in the name has to rise with it.
  In().SetKey("t", false);
  In().SetKey("t", true);
  Step();
  EXPECT_EQ(engine->Service<platform::ScreenCapture>().Take(), dir.Path() / "Art" / "TexScreen" / "road_2.png");
}

TEST_F(DevTools, SpaceBlowsEveryMeshUnderItsTargetApart) {
  platform::Node* house = platform::Node::Create("house");
  for (int i = 0; i < 3; ++i) {
    platform::Node* part = platform::Node::Create("part", house);
    part->SetPosition({static_cast<float>(i) - 1, 0.5f, 0});
    part->AddComponent<platform::MeshRenderer>();
  }
  // A child without a mesh, which the blast has to leave without a body.
  platform::Node::Create("plain", house);
  auto* tool = platform::Node::Create("bang")->AddComponent<battle::TestExplosionForce>();
  tool->go = house;
  tool->radius = 5;
  In().SetKey("space", true);
  Step();
  int bodies = 0;
  for (std::size_t i = 0; i < house->ChildCount(); ++i) {
    platform::Node* part = house->Child(i);
    auto* body = part->GetComponent<platform::Rigidbody>();
    if (!part->GetComponent<platform::MeshRenderer>()) {
      EXPECT_EQ(body, nullptr);
      continue;
    }
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 10);
    EXPECT_NE(part->GetComponent<platform::BoxCollider>(), nullptr);
    ++bodies;
  }
  // Without this count the loop would also pass if no child had a mesh to check.
  EXPECT_EQ(bodies, 3);
  Step(10);
  // The third part starts at x = 1, so anything beyond that comes from the blast.
  EXPECT_GT(house->Child(2)->Position().x, 1.0f) << "pushed away from the blast";
}

TEST_F(DevTools, TheWalkerMovesWithTheAxesInItsOwnDirection) {
  platform::Node* node = platform::Node::Create("walker");
  auto* tool = node->AddComponent<battle::FirstPerson>();
  tool->speed = 6;
  In().SetAxis("Vertical", 1);
  Step(60);
  EXPECT_NEAR(node->Position().z, 6, 0.01f);
  In().SetAxis("Vertical", 0);
  In().SetAxis("Mouse X", 45);
  tool->sensitivity = 2;
  Step();
  // One step turns the walker by 45 * 2 = 90 degrees: the mouse axis is not scaled by the frame
  // time, while the walk above covers 6 units over a full second.
  EXPECT_NEAR(node->EulerAngles().y, 90, 0.01f);
}

}  // namespace
