#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/world/camera.h"
#include "platform/world/line_renderer.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/particle_emitter.h"
#include "platform/world/skybox.h"
#include "platform/world/world_components.h"
#include "render_fixture.h"
#include "support/battle_frame.h"

namespace {

using nlohmann::json;
using platform::Color;
using platform::Node;
using platform::Vector3;
using render_test::Describe;
using render_test::Near;
namespace widgets = platform::widgets;

// The road's asphalt, lit from above: an even grey.
bool Asphalt(SDL_Color c) { return std::abs(c.r - c.g) < 8 && c.b >= c.r && c.b - c.r < 16 && c.r >= 80 && c.r <= 140; }
bool Sky(SDL_Color c) { return c.b > c.r + 40 && c.b > 200; }
bool Reddish(SDL_Color c) { return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b; }

// A 540 × 960 picture, the window's first size, of a world built from node trees.
class WorldRenderer : public render_test::RenderFixture {
 protected:
  WorldRenderer() : RenderFixture(540, 960) { platform::RegisterWorldComponents(engine->GetRegistry()); }

  // A fresh engine searching `overlays` first, and a renderer reading its resources.
  void Fresh(std::vector<std::filesystem::path> overlays = {}) {
    renderer.reset();
    Reset();
    if (!overlays.empty()) {
      engine.reset();
      engine = testing_support::MakeTestEngine(dir.Path(), std::move(overlays));
    }
    platform::RegisterWorldComponents(engine->GetRegistry());
    renderer = std::make_unique<app::render::UiRenderer>(
        picture.Renderer(), engine->GetResources(), app::render::FindDefaultFont().value_or(""), dir.Path(),
        picture.Pixels());
  }

  Node* Build(const json& tree) {
    return engine->GetPrefabs().Instantiate(std::make_shared<const json>(tree), nullptr, "test");
  }
  // A camera at `position` turned by `euler`, with a plain sky of `sky`.
  platform::Camera* MakeCamera(Vector3 position, Vector3 euler, Color sky = {0, 0, 0, 1}) {
    Node* eye = Node::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->SetPosition(position);
    eye->SetEulerAngles(euler);
    auto* box = eye->AddComponent<platform::Skybox>();
    box->material.color = box->material.horizonColor = sky;
    return eye->AddComponent<platform::Camera>();
  }
  platform::MeshRenderer* MakeMesh(const char* mesh, Vector3 position, Vector3 scale, Color color, bool lit = false,
                                   int sortingOrder = 0) {
    Node* n = Node::Create(mesh);
    n->SetPosition(position);
    n->SetLocalScale(scale);
    auto* r = n->AddComponent<platform::MeshRenderer>();
    r->SetMesh(mesh);
    r->material.color = color;
    r->material.lit = lit;
    r->sortingOrder = sortingOrder;
    return r;
  }
  // The picture's pixel where the main camera projects a world point.
  SDL_Color Seen(Vector3 world) {
    const Vector3 v = platform::Camera::Main()->WorldToViewportPoint(world);
    return At({v.x * widgets::Screen::ReferenceWidth, v.y * widgets::Screen::ReferenceHeight});
  }
  // Kept for a look when MUZZLE_PICTURES names a folder.
  void Keep(const char* name) {
    if (const char* folder = std::getenv("MUZZLE_PICTURES")) {
      std::string error;
      picture.SavePng(std::string(folder) + "/" + name + ".png", error);
    }
  }
};

TEST_F(WorldRenderer, ABattleFrameShowsTheEnemyOnTheRoadWhereTheCameraProjectsItUnderTheHud) {
  testing_support::BuildBattleFrame(*engine);
  Node* hud = Canvas();
  MakeImage(hud, {0, 0}, {1080, 160}, {0.1f, 0.6f, 0.1f, 1});  // a bar along the bottom edge
  Render();
  Keep("battle_frame");
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 0u);

  // The enemy's red shirt where the camera projects its chest.
  const Vector3 enemy{1.5f, -1.48f, 21};
  for (float height : {1.0f, 1.25f})
    EXPECT_TRUE(Reddish(Seen(enemy + Vector3{0, height, 0})))
        << height << " " << Describe(Seen(enemy + Vector3{0, height, 0}));
  // Asphalt beside it, in front of its feet and nearer and farther along the road.
  for (Vector3 road : {enemy + Vector3{-1.0f, 0, 0}, enemy + Vector3{1.2f, 0, 0}, enemy + Vector3{0, 0, -1.5f},
                       Vector3{-1.5f, -1.48f, 12}, Vector3{1, -1.48f, 40}})
    EXPECT_TRUE(Asphalt(Seen(road))) << road.x << "," << road.z << " " << Describe(Seen(road));
  // Sky overhead; the HUD bar over the nearest road.
  EXPECT_TRUE(Sky(At({540, 1900}))) << Describe(At({540, 1900}));
  EXPECT_TRUE(Near(At({540, 80}), {26, 153, 26, 255})) << Describe(At({540, 80}));
}

struct OrderCase {
  const char* name;
  bool nearFirst;  // the near object is made before the far one
};

TEST_F(WorldRenderer, NearerObjectsCoverFartherOnesWhicheverWasMadeFirst) {
  const OrderCase cases[] = {{"near made first", true}, {"far made first", false}};
  for (const auto& c : cases) {
    Fresh();
    MakeCamera({0, 0, 0}, {0, 0, 0});
    auto makeNear = [&] { MakeMesh("Primitive/Box", {0, 0, 6}, {1, 1, 1}, {0, 0, 1, 1}); };
    auto makeFar = [&] { MakeMesh("Primitive/Box", {0.5f, 0.5f, 9}, {3, 3, 1}, {0, 1, 0, 1}); };
    if (c.nearFirst)
      makeNear(), makeFar();
    else
      makeFar(), makeNear();
    Render();
    EXPECT_TRUE(Near(Seen({0, 0, 5.5f}), {0, 0, 255, 255})) << c.name << " " << Describe(Seen({0, 0, 5.5f}));
    EXPECT_TRUE(Near(Seen({1.5f, 1.5f, 8.5f}), {0, 255, 0, 255})) << c.name;  // the far box beside the near one
  }
}

TEST_F(WorldRenderer, WhatStandsOnTheGroundIsDrawnOverItEvenWhereTheGroundIsNearer) {
  MakeCamera({0, 1.6f, 0}, {10, 0, 0});
  // One big slab whose top is two triangles, their centres nearer than the post on the far part.
  MakeMesh("Primitive/Box", {0, -0.05f, 20}, {20, 0.1f, 30}, {0.5f, 0.5f, 0.5f, 1}, false, -1);
  MakeMesh("Primitive/Box", {0, 0.5f, 31}, {1, 1, 1}, {1, 0, 0, 1});
  Render();
  Keep("ground_order");
  EXPECT_TRUE(Near(Seen({0, 0.5f, 30.5f}), {255, 0, 0, 255})) << Describe(Seen({0, 0.5f, 30.5f}));
  EXPECT_TRUE(Near(Seen({3, 0, 31}), {128, 128, 128, 255})) << Describe(Seen({3, 0, 31}));
}

struct FacingCase {
  const char* name;
  float cameraY, pitch;
  bool seen;
};

TEST_F(WorldRenderer, APlaneIsSeenFromAboveAndCulledFromBelow) {
  const FacingCase cases[] = {{"from above", 3, 45, true}, {"from below", -3, -45, false}};
  for (const auto& c : cases) {
    Fresh();
    MakeCamera({0, c.cameraY, -3}, {c.pitch, 0, 0});
    MakeMesh("Primitive/Plane", {0, 0, 0}, {1, 1, 1}, {1, 1, 0, 1});
    Render();
    EXPECT_EQ(Near(Seen({0, 0, 0}), {255, 255, 0, 255}), c.seen) << c.name << " " << Describe(Seen({0, 0, 0}));
  }
}

TEST_F(WorldRenderer, GroundReachingBehindTheCameraIsClippedAtTheNearPlaneAndWhatIsBehindIsNotDrawn) {
  MakeCamera({0, 1.5f, 0}, {20, 0, 0}, {0, 0, 0, 1});
  MakeMesh("Primitive/Plane", {0, 0, 0}, {10, 1, 10}, {0, 0.8f, 0, 1});  // 100 × 100 around the camera
  MakeMesh("Primitive/Box", {0, 1.5f, -4}, {2, 2, 2}, {1, 0, 0, 1});     // behind the camera
  Render();
  Keep("near_clip");
  // The ground fills the lower part of the view to its bottom edge; above the horizon the sky.
  for (float x : {20.0f, 540.0f, 1060.0f}) {
    EXPECT_TRUE(Near(At({x, 10}), {0, 204, 0, 255})) << x << " " << Describe(At({x, 10}));
    EXPECT_TRUE(Near(At({x, 1910}), {0, 0, 0, 255})) << x << " " << Describe(At({x, 1910}));
  }
  for (int y = 0; y < 960; y += 40)
    for (int x = 0; x < 540; x += 40) EXPECT_FALSE(Reddish(picture.PixelAt(x, y))) << x << "," << y;
}

TEST_F(WorldRenderer, TheSunLightsFacesTurnedToItAndLeavesTheOthersAtTheAmbientShare) {
  MakeCamera({3, 3, -3}, {35, -45, 0});
  MakeMesh("Primitive/Box", {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, true);
  Render();
  const SDL_Color top = Seen({0, 0.5f, 0}), side = Seen({0.5f, 0, 0});
  const auto ambient = static_cast<Uint8>(std::lround(app::render::WorldRenderer::Ambient * 255));
  EXPECT_GT(top.r, side.r + 60) << Describe(top) << " " << Describe(side);
  EXPECT_TRUE(Near(side, {ambient, ambient, ambient, 255}, 3)) << Describe(side);  // +x is turned from the sun
}

TEST_F(WorldRenderer, ParticlesAreCameraFacingSquaresAndRainIsDrawnOutAlongItsFall) {
  MakeCamera({0, 0, 0}, {0, 0, 0});
  auto emit = [&](Vector3 at, float speed, float stretch, Color color) {
    Node* n = Node::Create("Rain");
    n->SetPosition(at);
    auto* e = n->AddComponent<platform::ParticleEmitter>();
    e->burstCount = 1;
    e->lifetime = 10;
    e->startSpeed = speed;
    e->startSize = 0.4f;
    e->direction = {0, -1, 0};
    e->stretch = stretch;
    e->color = color;
    e->Play();
  };
  emit({-2, 0, 10}, 0, 0, {0, 1, 0, 1});
  emit({2, 0, 10}, 10, 0.3f, {1, 1, 1, 1});
  Render();
  Keep("particles");
  EXPECT_TRUE(Near(Seen({-2, 0, 10}), {0, 255, 0, 255})) << Describe(Seen({-2, 0, 10}));
  EXPECT_TRUE(Near(Seen({-2, 0.6f, 10}), {0, 0, 0, 255}));  // only as tall as it is wide
  // The streak runs up from the drop by its fall in 0.3 s (it has fallen one frame since).
  EXPECT_TRUE(Near(Seen({2, 1.5f, 10}), {255, 255, 255, 255})) << Describe(Seen({2, 1.5f, 10}));
  EXPECT_TRUE(Near(Seen({2.5f, 1.5f, 10}), {0, 0, 0, 255}));
}

TEST_F(WorldRenderer, AParticleShrinksAwayAtTheEndOfItsLife) {
  MakeCamera({0, 0, 0}, {0, 0, 0});
  for (float lifetime : {10.0f, 0.02f}) {  // two frames on: in full size, and a third from its end
    Node* n = Node::Create("Hit");
    n->SetPosition({lifetime > 1 ? -2.0f : 2.0f, 0, 10});
    auto* e = n->AddComponent<platform::ParticleEmitter>();
    e->burstCount = 1;
    e->lifetime = lifetime;
    e->startSpeed = 0;
    e->startSize = 1;
    e->color = {1, 1, 0, 1};
    e->Play();
  }
  Step();  // the burst
  Render();
  const SDL_Color yellow{255, 255, 0, 255};
  EXPECT_TRUE(Near(Seen({-2.4f, 0, 10}), yellow));
  EXPECT_TRUE(Near(Seen({2, 0, 10}), yellow));
  EXPECT_FALSE(Near(Seen({2.4f, 0, 10}), yellow)) << Describe(Seen({2.4f, 0, 10}));
}

// The laser sight: a thin polyline is seen along its whole length, at least a pixel wide,
// only while enabled, and the part behind the camera is cut away.
TEST_F(WorldRenderer, ALineIsDrawnAlongItsPointsAtLeastAPixelWideWhileEnabled) {
  MakeCamera({0, 0, 0}, {0, 0, 0});
  Node* n = Node::Create("Laser");
  auto* line = n->AddComponent<platform::LineRenderer>();
  line->startWidth = line->endWidth = 0.001f;  // far thinner than a pixel at this distance
  line->startColor = line->endColor = {1, 0, 0, 1};
  line->SetPositions({{-2, -1, -5}, {-2, -1, 10}, {2, -1, 10}});
  Render();
  Keep("line");
  // A line a pixel or two wide: red on the pixel the point projects to or a neighbour.
  auto redAround = [&](Vector3 world) {
    const Vector3 v = platform::Camera::Main()->WorldToViewportPoint(world);
    const float x = v.x * widgets::Screen::ReferenceWidth, y = v.y * widgets::Screen::ReferenceHeight;
    for (float dx : {-2.0f, 0.0f, 2.0f})  // two reference units to a pixel of this picture
      for (float dy : {-2.0f, 0.0f, 2.0f})
        if (Near(At({x + dx, y + dy}), {255, 0, 0, 255})) return true;
    return false;
  };
  for (Vector3 p : {Vector3{-2, -1, 7}, Vector3{-2, -1, 9}, Vector3{0, -1, 10}, Vector3{1.5f, -1, 10}})
    EXPECT_TRUE(redAround(p)) << p.x << " " << p.z << ": " << Describe(Seen(p));
  EXPECT_FALSE(redAround({0, -0.5f, 10}));
  EXPECT_FALSE(redAround({-1, -1, 8}));

  line->SetEnabled(false);
  Render();
  EXPECT_FALSE(redAround({0, -1, 10}));
}

TEST_F(WorldRenderer, AWorldThatMovesIsDrawnAsAWholeRedrawWouldDrawIt) {
  Node* enemy = testing_support::BuildBattleFrame(*engine)->Find("Enemy1");
  ASSERT_NE(enemy, nullptr);
  Render();
  enemy->SetPosition(enemy->Position() + Vector3{-0.5f, 0, -1});
  Render();
  app::render::OffscreenTarget whole(540, 960);
  app::render::UiRenderer fresh(whole.Renderer(), engine->GetResources(), app::render::FindDefaultFont().value_or(""),
                                dir.Path(), whole.Pixels());
  fresh.Draw(*engine);
  SDL_RenderFlush(whole.Renderer());
  SDL_RenderFlush(picture.Renderer());
  int unlike = 0;
  for (int y = 0; y < 960; y += 3)
    for (int x = 0; x < 540; x += 3) unlike += !Near(picture.PixelAt(x, y), whole.PixelAt(x, y), 0);
  EXPECT_EQ(unlike, 0);
}

TEST_F(WorldRenderer, InACrowdEveryEnemyIsDrawnOverTheRoadAndTheNearerOverTheFarther) {
  Node* frame = testing_support::BuildBattleFrame(*engine, 29);
  Render();
  Keep("battle_crowd");
  // Each enemy's chest shows an enemy's colours: its own, or a nearer one's in front of it,
  // never the road or the ground behind.
  std::vector<Node*> enemies;
  for (std::size_t i = 0; i < frame->ChildCount(); ++i)
    if (frame->Child(i)->Name() == "Enemy1") enemies.push_back(frame->Child(i));
  ASSERT_EQ(enemies.size(), 30u);
  for (Node* enemy : enemies) {
    const Vector3 chest = enemy->Position() + Vector3{0, 1.1f, 0};
    const Vector3 v = platform::Camera::Main()->WorldToViewportPoint(chest);
    if (v.x < 0.02f || v.x > 0.98f || v.y < 0.2f) continue;  // out of view or under the gun
    const SDL_Color c = Seen(chest);
    EXPECT_FALSE(Asphalt(c)) << enemy->Position().x << "," << enemy->Position().z << " " << Describe(c);
    EXPECT_FALSE(c.g > c.r + 30 && c.g > c.b + 30)
        << enemy->Position().x << "," << enemy->Position().z << " " << Describe(c);  // grass green
  }
}

TEST_F(WorldRenderer, ATexturedMaterialLaysItsPictureOverTheFacesByTheirTextureCoordinates) {
  // A picture of two pixels, red then blue, in a resource folder of the test's own.
  const std::filesystem::path overlay = dir.Path() / "res";
  std::filesystem::create_directories(overlay / "Sprites");
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(image, nullptr);
  static_cast<Uint32*>(image->pixels)[0] = SDL_MapRGBA(image->format, 255, 0, 0, 255);
  static_cast<Uint32*>(image->pixels)[1] = SDL_MapRGBA(image->format, 0, 0, 255, 255);
  ASSERT_EQ(IMG_SavePNG(image, (overlay / "Sprites" / "halves.png").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(image);
  Fresh({overlay});

  MakeCamera({0, 10, 0}, {90, 0, 0});
  platform::MeshRenderer* plane = MakeMesh("Primitive/Plane", {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
  plane->material.texture = "Sprites/halves";
  Render();
  EXPECT_TRUE(Near(Seen({-2.5f, 0, 1}), {255, 0, 0, 255})) << Describe(Seen({-2.5f, 0, 1}));
  EXPECT_TRUE(Near(Seen({2.5f, 0, -1}), {0, 0, 255, 255})) << Describe(Seen({2.5f, 0, -1}));
  EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 0u);
}

}  // namespace
