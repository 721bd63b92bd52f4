#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/world/camera.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/skybox.h"
#include "platform/world/world_assets.h"
#include "render_fixture.h"

namespace {

using platform::Node;
using platform::Vector3;

// Every model the generator wrote, drawn alone in front of the camera: it loads without an
// error and shows itself (a model turned inside out would show nothing but the sky).
class GeneratedModels : public render_test::RenderFixture {
 protected:
  GeneratedModels() : RenderFixture(360, 640) {}
};

TEST_F(GeneratedModels, EveryModelLoadsAndIsSeenFromTheFrontAndFromAbove) {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(MUZZLE_TEST_SOURCE_DIR) + "/resources/Models"))
    names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  ASSERT_GE(names.size(), 60u + 6u);  // every gun and every skin at least

  Node* eye = Node::Create("Main Camera");
  eye->tag = "MainCamera";
  eye->AddComponent<platform::Skybox>()->material = {{0, 0, 0, 1}, "", false, {0, 0, 0, 1}};
  auto* camera = eye->AddComponent<platform::Camera>();
  camera->nearClipPlane = 0.01f;  // the smallest models are framed closer than the usual near plane
  Node* model = Node::Create("Model");
  auto* renderer = model->AddComponent<platform::MeshRenderer>();
  for (const std::string& name : names) {
    renderer->SetMesh("Models/" + name);
    ASSERT_NE(renderer->GetMesh(), nullptr) << name;
    const platform::Mesh& mesh = *renderer->GetMesh();
    // Framed by its bounding sphere, from the front-right and from above.
    const float distance = mesh.boundsRadius / std::tan(camera->fieldOfView * 0.5f * platform::Deg2Rad) * 1.2f;
    for (Vector3 euler : {Vector3{20, 200, 0}, Vector3{70, 180, 0}}) {
      eye->SetEulerAngles(euler);
      eye->SetPosition(mesh.boundsCenter - eye->Forward() * distance);
      Render();
      int lit = 0;
      for (int y = 0; y < 640; y += 2)
        for (int x = 0; x < 360; x += 2)
          lit += picture.PixelAt(x, y).r + picture.PixelAt(x, y).g + picture.PixelAt(x, y).b > 0;
      EXPECT_GT(lit, 100) << name << " from " << euler.x << "°";
      if (const char* folder = std::getenv("MUZZLE_PICTURES")) {
        std::string error;
        picture.SavePng(std::string(folder) + "/" + name + "_" + std::to_string(static_cast<int>(euler.x)) + ".png",
                        error);
      }
    }
  }
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 0u);
}

}  // namespace
