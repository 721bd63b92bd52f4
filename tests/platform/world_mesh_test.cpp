/*
 * Checks the mesh format, the built-in primitive shapes, and the way renderers get meshes and
 * materials by path. The first tests call the parser and the primitive builder directly, without
 * an engine. The fixture tests write JSON files into a resource folder, build nodes from layouts
 * and look at the renderers, the shared assets and the error log. The last test follows the list
 * of renderers to draw as nodes and components are switched on, switched off and destroyed.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/node.h"
#include "platform/world/mesh.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/primitive_meshes.h"
#include "platform/world/renderables.h"
#include "platform/world/skybox.h"
#include "platform/world/world_assets.h"
#include "platform/world/world_components.h"
#include "support/engine_fixture.h"

using nlohmann::json;
using platform::LogLevel;
using platform::Mesh;
using platform::MeshRenderer;
using platform::Node;
using platform::Vector3;

namespace {

// One refused input: a label for failure output, the mesh text, and words the error must contain.
struct BadMesh {
  const char* name;
  const char* json;
  const char* error;  // a part of the message
};

// Errors name the faulty element by its zero-based index, so whoever wrote the mesh can find it.
TEST(MeshFormat, AMalformedMeshIsRefusedWithItsFirstFault) {
  // Valid indices end one below the count: three vertices allow 0 to 2, so 3 is refused, and a
  // palette of one colour allows only 0. In the negative index case the first face is good, so the
  // message must name face 1.
  const BadMesh cases[] = {
      {"not an object", R"([1, 2])", "no JSON object"},
      {"no vertices", R"({"faces": [[0, 1, 2]]})", "no \"vertices\""},
      {"short vertex", R"({"vertices": [[0, 0, 0], [1, 0]], "faces": [[0, 1, 1]]})", "vertex 1 is no [x, y, z]"},
      {"text in a vertex", R"({"vertices": [[0, "a", 0]], "faces": [[0, 0, 0]]})", "vertex 0"},
      {"no faces", R"({"vertices": [[0, 0, 0]]})", "no \"faces\""},
      {"face past the vertices", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "faces": [[0, 1, 3]]})",
       "face 0 names a vertex outside 0..2"},
      {"negative index", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "faces": [[0, 1, 2], [-1, 1, 2]]})",
       "face 1 names a vertex"},
      {"fractional index", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "faces": [[0, 1.5, 2]]})", "face 0"},
      {"two corners", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "faces": [[0, 1]]})", "face 0 is no [a, b, c]"},
      {"colour past the palette",
       R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "colors": [[1, 0, 0]], "faces": [[0, 1, 2, 1]]})",
       "names colour 1 of a palette of 1"},
      {"colour out of range",
       R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "colors": [[1, 2, 0]], "faces": [[0, 1, 2, 0]]})",
       "colour 0 is no [r, g, b]"},
      {"uv count", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "uv": [[0, 0]], "faces": [[0, 1, 2]]})",
       "1 texture coordinates for 3 vertices"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(platform::ParseMesh(json::parse(c.json), error)) << c.name;
    // Searches for a part of the message, so the wording around it can change without breaking the
    // case.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(MeshFormat, FacesTakeTheirPaletteColourAndDefaultToWhite) {
  std::string error;
  auto mesh = platform::ParseMesh(json::parse(R"({"vertices": [[0,0,0],[0,2,0],[2,0,0],[0,0,2]],
      "colors": [[1, 0, 0], [0, 0, 1, 0.5]], "faces": [[0, 1, 2, 1], [0, 2, 3]]})"),
                                  error);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(mesh->faces.size(), 2u);
  // The fourth number of a face is a palette index: the first face ends in 1 and takes the second
  // colour with its alpha of 0.5. The second face has three numbers and so becomes white.
  EXPECT_EQ(mesh->faces[0].color, (platform::Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(mesh->faces[1].color, platform::Color::White());
  // The vertices span 0 to 2 on each axis, which puts the middle at (1, 1, 1). Each of the four
  // lies one unit from it on every axis, so the radius is the square root of 3.
  EXPECT_EQ(mesh->boundsCenter, (Vector3{1, 1, 1}));
  EXPECT_NEAR(mesh->boundsRadius, std::sqrt(3.0f), 1e-5f);
}

struct PrimitiveCase {
  const char* name;
  Vector3 extent;  // full size along x, y, z
};

TEST(Primitives, EveryPrimitiveHasItsSizeAndEveryFaceTurnedOutward) {
  const PrimitiveCase cases[] = {
      {"Box", {1, 1, 1}},     {"Sphere", {1, 1, 1}},  {"Cylinder", {1, 2, 1}},
      {"Capsule", {1, 2, 1}}, {"Plane", {10, 0, 10}},
  };
  // A primitive added to the library without a row here fails this check, so the table has to grow
  // with the list.
  ASSERT_EQ(std::size(cases), platform::PrimitiveNames().size());
  for (const auto& c : cases) {
    auto mesh = platform::PrimitiveMesh(c.name);
    ASSERT_TRUE(mesh) << c.name;
    // Starting both corners at the first vertex avoids made-up limits; the loop then only widens
    // the box.
    Vector3 lo = mesh->vertices[0], hi = lo;
    for (Vector3 v : mesh->vertices) {
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    EXPECT_NEAR(hi.x - lo.x, c.extent.x, 1e-3f) << c.name;
    EXPECT_NEAR(hi.y - lo.y, c.extent.y, 1e-3f) << c.name;
    EXPECT_NEAR(hi.z - lo.z, c.extent.z, 1e-3f) << c.name;
    // Every vertex needs its own texture coordinate, as both lists are read with the same index.
    EXPECT_EQ(mesh->uv.size(), mesh->vertices.size()) << c.name;
    ASSERT_FALSE(mesh->faces.empty()) << c.name;
    for (const auto& f : mesh->faces) {
      const Vector3 a = mesh->vertices[f.a], b = mesh->vertices[f.b], cc = mesh->vertices[f.c];
      // The order of the corners decides the sign of the normal, so swapping two corners of a face
      // turns it inward. A face without area gives a zero vector and fails the check as well.
      const Vector3 normal = Vector3::Cross(b - a, cc - a);
      // The solids are convex and centred on the origin, so the middle of a face, seen from the
      // origin, points outward. The plane passes through the origin, where that vector has no
      // upward part and the dot product would be 0, hence the fixed up direction.
      const Vector3 outward = std::string(c.name) == "Plane" ? Vector3::Up() : (a + b + cc) / 3.0f;
      EXPECT_GT(Vector3::Dot(normal, outward), 0) << c.name;
    }
  }
  // An unknown name gives an empty result, not a default shape; the cube is called "Box" here.
  EXPECT_FALSE(platform::PrimitiveMesh("Cube"));
}

// An engine whose resource overlay holds the files a test writes.
class WorldAssetFiles : public testing_support::EngineFixture {
 protected:
  // The new engine has a registry of its own, so the world components are registered again after
  // the swap. The old engine goes first, so the two never exist side by side.
  WorldAssetFiles() {
    engine.reset();
    engine = testing_support::MakeTestEngine(dir.Path(), {Overlay()});
    platform::RegisterWorldComponents(engine->GetRegistry());
  }
  std::filesystem::path Overlay() const { return dir.Path() / "res"; }
  // Creates missing folders and replaces a file of the same name. The stream is a temporary that
  // closes at the end of its statement, so the text is on disk when Write returns. Call it before
  // the Build that needs the file.
  void Write(const std::string& path, const std::string& text) {
    const auto file = Overlay() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Malformed layout text makes json::parse throw, which ends the test instead of giving a null
  // node.
  Node* Build(const std::string& tree) {
    return engine->GetPrefabs().Instantiate(std::make_shared<const json>(json::parse(tree)), nullptr, "test");
  }
};

TEST_F(WorldAssetFiles, AMeshRendererFromALayoutLoadsItsModelAndMaterialByPath) {
  Write("Models/Crate.json",
        R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "colors": [[0.5, 0.25, 0]], "faces": [[0, 1, 2, 0]]})");
  Write("Materials/Wood.json", R"({"color": [1, 0.5, 0.5], "lit": false, "texture": "Sprites/wood"})");
  Node* n = Build(R"({"name": "Crate", "components": [
      {"type": "MeshRenderer", "mesh": "Models/Crate", "material": "Materials/Wood", "sortingOrder": -1}]})");
  auto* r = n->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->GetMesh(), nullptr);
  EXPECT_EQ(r->GetMesh()->faces[0].color, (platform::Color{0.5f, 0.25f, 0, 1}));
  EXPECT_EQ(r->MaterialPath(), "Materials/Wood");
  // The file's colour has three numbers, so its alpha becomes 1.
  EXPECT_EQ(r->material.color, (platform::Color{1, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(r->material.lit);
  EXPECT_EQ(r->material.texture, "Sprites/wood");
  EXPECT_EQ(r->sortingOrder, -1);
  EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);

  // Fields after the material change this renderer's copy, not the shared one.
  Node* tinted = Build(R"({"name": "Red", "components": [
      {"type": "MeshRenderer", "mesh": "Primitive/Box", "material": "Materials/Wood", "color": [1, 0, 0], "lit": true}]})");
  // The layout's own color replaces the material's (1, 0.5, 0.5), and "lit" flips from the file's
  // false to true.
  EXPECT_EQ(tinted->GetComponent<MeshRenderer>()->material.color, (platform::Color{1, 0, 0, 1}));
  EXPECT_TRUE(tinted->GetComponent<MeshRenderer>()->material.lit);
  EXPECT_EQ(engine->Service<platform::WorldAssets>().GetMaterial("Materials/Wood").color,
            (platform::Color{1, 0.5f, 0.5f, 1}));
  // One load serves every renderer of the path.
  EXPECT_EQ(engine->Service<platform::WorldAssets>().GetMesh("Models/Crate"), r->GetMesh());
}

// One asset that fails to load. When file is null nothing is written, and the path in the
// component leads nowhere.
struct BadAsset {
  const char* name;
  const char* component;  // the renderer's fields
  const char* file;       // written first, when set
  const char* contents;
  const char* error;
};

TEST_F(WorldAssetFiles, AModelOrMaterialThatCannotBeLoadedLogsOneErrorAndDrawsNothingOrWhite) {
  // All cases share one engine, and a failed path reports only once, so each row needs a failing
  // path no other row uses. The working Primitive/Box may repeat.
  const BadAsset cases[] = {
      {"missing model", R"("mesh": "Models/Nope")", nullptr, nullptr, "mesh Models/Nope: no such resource"},
      {"unknown primitive", R"("mesh": "Primitive/Cube")", nullptr, nullptr, "mesh Primitive/Cube: no such primitive"},
      {"broken model", R"("mesh": "Models/Broken")", "Models/Broken.json",
       R"({"vertices": [[0,0,0]], "faces": [[0,0,9]]})", "mesh Models/Broken: face 0 names a vertex outside 0..0"},
      {"missing material", R"("mesh": "Primitive/Box", "material": "Materials/Nope")", nullptr, nullptr,
       "material Materials/Nope: no such resource"},
      {"broken material", R"("mesh": "Primitive/Box", "material": "Materials/Bad")", "Materials/Bad.json",
       R"({"lit": 1})", "material Materials/Bad: field \"lit\" is no true or false"},
  };
  for (const auto& c : cases) {
    // Drops the lines of the previous case, so that the count below covers this one alone.
    platform::Log::Clear();
    if (c.file) Write(c.file, c.contents);
    // Puts the row's fields into a layout with a single MeshRenderer; they must therefore be valid
    // JSON members without braces.
    const std::string tree =
        std::string(R"({"name": "N", "components": [{"type": "MeshRenderer", )") + c.component + "}]}";
    Node* first = Build(tree);
    Build(tree);  // the same path again: no second error
    const auto errors = log.Lines(LogLevel::Error);
    // Must stop the test on a mismatch, since the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.name << ": " << errors[0];
    auto* r = first->GetComponent<MeshRenderer>();
    // The key "material" in the fields tells which asset was meant to fail. A failed mesh leaves a
    // null pointer, so nothing is drawn, while a failed material leaves the default one.
    if (std::string(c.component).find("material") == std::string::npos)
      EXPECT_EQ(r->GetMesh(), nullptr) << c.name;
    else
      EXPECT_EQ(r->material, platform::Material{}) << c.name;
  }
}

TEST_F(WorldAssetFiles, OnlyActiveEnabledRenderersAreListedForDrawing) {
  Node* a = Build(R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Primitive/Box"}]})");
  Node* b =
      Build(R"({"name": "B", "components": [{"type": "MeshRenderer", "mesh": "Primitive/Box", "enabled": false}]})");
  Node* sky =
      Build(R"({"name": "Cam", "components": [{"type": "Skybox", "color": [0, 0, 1], "horizonColor": [1, 1, 1]}]})");
  // Held by reference, so the checks below see the list change without asking for it again. It has
  // one entry at first: B is disabled, and the skybox is not a mesh renderer.
  const auto& live = engine->Service<platform::Renderables>().Meshes();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0], a->GetComponent<MeshRenderer>());
  a->SetActive(false);
  EXPECT_TRUE(live.empty());
  // B joins the list by being enabled, without being built again.
  b->GetComponent<MeshRenderer>()->SetEnabled(true);
  ASSERT_EQ(live.size(), 1u);
  Node::Destroy(b);
  // Destroy takes effect when the frame is stepped, so the list is checked only afterwards.
  Step();
  EXPECT_TRUE(live.empty());
  // The layout's "color" lands in the skybox's material, with alpha 1 as for other three-number
  // colours.
  EXPECT_EQ(sky->GetComponent<platform::Skybox>()->material.color, (platform::Color{0, 0, 1, 1}));
}

}  // namespace
