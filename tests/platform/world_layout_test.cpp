/*
 * Builds nodes from JSON layouts and checks that the world components take their fields from them.
 * Build registers the component types with the engine and instantiates the tree; the tests then
 * read the components and count logged warnings. Together they cover accepted fields, rejected
 * ones that keep their defaults, and a line whose points are given relative to its node.
 */
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/node.h"
#include "platform/world/audio_source.h"
#include "platform/world/camera.h"
#include "platform/world/collider.h"
#include "platform/world/line_renderer.h"
#include "platform/world/particle_emitter.h"
#include "platform/world/rigidbody.h"
#include "platform/world/world_components.h"
#include "support/engine_fixture.h"

using nlohmann::json;
using platform::Node;

namespace {

class WorldLayouts : public testing_support::EngineFixture {
 protected:
  Node* Build(const json& tree) {
    // Registration must come before Instantiate, which needs the registry to turn a "type" string
    // into a component. It is done for each test because the registry belongs to the engine.
    platform::RegisterWorldComponents(engine->GetRegistry());
    return engine->GetPrefabs().Instantiate(std::make_shared<const json>(tree), nullptr, "test");
  }
};

TEST_F(WorldLayouts, EveryWorldComponentIsBuiltFromItsLayoutFields) {
  Node* n = Build(json::parse(R"({"name": "Rig", "layer": 10, "components": [
    {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 500,
     "layerCullDistances": {"10": 60, "15": 100}},
    {"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 3], "isTrigger": true},
    {"type": "SphereCollider", "radius": 0.25},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 2},
    {"type": "Rigidbody", "mass": 10, "isKinematic": true, "useGravity": false, "drag": 0.5},
    {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 5]], "startWidth": 0.1, "endWidth": 0.3,
     "startColor": [1, 0, 0], "endColor": [0, 0, 1, 0.5], "enabled": false},
    {"type": "ParticleEmitter", "burstCount": 12, "lifetime": 0.4, "duration": 2, "loop": true, "playOnAwake": false},
    {"type": "AudioSource", "loop": true, "volume": 0.4, "mute": true, "playOnAwake": false}
  ]})"));
  ASSERT_NE(n, nullptr);
  // Rejected fields log a warning, so a count of zero shows that no value in this layout was
  // turned down.
  EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 0u);

  auto* cam = n->GetComponent<platform::Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
  // JSON object keys are strings, so "10" and "15" must be converted to layer numbers. Layer 3 is
  // not listed and takes the far plane's 500.
  EXPECT_FLOAT_EQ(cam->CullDistance(10), 60);
  EXPECT_FLOAT_EQ(cam->CullDistance(15), 100);
  EXPECT_FLOAT_EQ(cam->CullDistance(3), 500);

  auto* box = n->GetComponent<platform::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, (platform::Vector3{1, 2, 3}));
  EXPECT_EQ(box->center, (platform::Vector3{0, 1, 0}));
  EXPECT_FLOAT_EQ(n->GetComponent<platform::SphereCollider>()->radius, 0.25f);
  auto* capsule = n->GetComponent<platform::CapsuleCollider>();
  // The layout gives the axis as a number, and 2 stands for z.
  EXPECT_EQ(capsule->direction, platform::CapsuleCollider::ZAxis);
  EXPECT_FLOAT_EQ(capsule->height, 1.8f);

  auto* body = n->GetComponent<platform::Rigidbody>();
  EXPECT_FLOAT_EQ(body->mass, 10);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);

  auto* line = n->GetComponent<platform::LineRenderer>();
  EXPECT_EQ(line->PositionCount(), 2u);
  EXPECT_FALSE(line->Enabled());
  // Width runs linearly from start to end: halfway between 0.1 and 0.3 is 0.2. At position 1 the
  // colour is the end colour, whose fourth number is its alpha.
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.2f);
  EXPECT_FLOAT_EQ(line->ColorAt(1).a, 0.5f);

  auto* fx = n->GetComponent<platform::ParticleEmitter>();
  EXPECT_EQ(fx->burstCount, 12);
  EXPECT_TRUE(fx->loop);
  // playOnAwake has to be read before the emitter would start itself; applied later, the effect
  // would already be playing here.
  EXPECT_FALSE(fx->IsPlaying());

  auto* sound = n->GetComponent<platform::AudioSource>();
  // These values are read through getters, unlike the plain fields above, so the layout has to
  // reach the source's own state.
  EXPECT_TRUE(sound->Loop());
  EXPECT_TRUE(sound->Mute());
  EXPECT_FLOAT_EQ(sound->Volume(), 0.4f);
}

// A bad value is dropped by itself: the component is still created, and its other fields and the
// remaining components are still read.
TEST_F(WorldLayouts, FieldsOfTheWrongTypeWarnAndKeepTheirDefaults) {
  Node* n = Build(json::parse(R"({"name": "Bad", "components": [
    {"type": "SphereCollider", "radius": "big", "center": [1, 2]},
    {"type": "CapsuleCollider", "direction": 7},
    {"type": "Camera", "layerCullDistances": {"40": 10, "x": 3}}
  ]})"));
  ASSERT_NE(n, nullptr);
  EXPECT_FLOAT_EQ(n->GetComponent<platform::SphereCollider>()->radius, 0.5f);
  EXPECT_EQ(n->GetComponent<platform::SphereCollider>()->center, platform::Vector3{});
  EXPECT_EQ(n->GetComponent<platform::CapsuleCollider>()->direction, platform::CapsuleCollider::YAxis);
  // One warning for each bad value: the text radius, the two-number center, direction 7, layer 40
  // and the key "x". Bad entries inside layerCullDistances therefore count separately.
  EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 5u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "'radius'"));
}

TEST_F(WorldLayouts, LocalSpaceLinesFollowTheirNode) {
  Node* n = Build(json::parse(R"({"name": "Aim", "position": [1, 0, 0], "components": [
    {"type": "LineRenderer", "useWorldSpace": false, "positions": [[0, 0, 0], [0, 0, 2]]}]})"));
  // With useWorldSpace off, the points are moved by the node's transform. The node stands at x =
  // 1, so the local point (0, 0, 2) comes out as (1, 0, 2).
  auto world = n->GetComponent<platform::LineRenderer>()->WorldPositions();
  ASSERT_EQ(world.size(), 2u);
  EXPECT_EQ(world[1], (platform::Vector3{1, 0, 2}));
}

}  // namespace
