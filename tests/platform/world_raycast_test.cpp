/*
 * Checks ray casts and sphere overlaps against box, sphere and capsule colliders. Make places a
 * collider of known size on its own node, and the tests query the engine's physics service,
 * comparing hits with distances worked out from those sizes. They cover layer masks, range limits,
 * triggers, inactive and destroyed nodes, rotation and scale. Tests that loop over a table call
 * Reset before each case, so colliders do not pile up.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/node.h"
#include "platform/world/collider.h"
#include "platform/world/physics.h"
#include "support/engine_fixture.h"

using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::Collider;
using platform::LayerBit;
using platform::Node;
using platform::Physics;
using platform::SphereCollider;
using platform::Vector3;

namespace {

// The capsule appears twice because its axis decides whether a ray along z meets its side or its
// rounded end.
enum class Shape { Box, Sphere, CapsuleAlongY, CapsuleAlongZ };

class Raycasts : public testing_support::EngineFixture {
 protected:
  // Looks the service up on each call, because Reset replaces the engine; a reference kept across
  // it would belong to the old one.
  Physics& World() { return engine->Service<Physics>(); }

  // Unit-ish shapes: a box of edge 2, a sphere of radius 1, capsules of radius 0.5 and
  // height 3.
  Collider* Make(Shape shape, Vector3 position, int layer = 0, std::string name = "c") {
    Node* n = Node::Create(std::move(name));
    n->SetPosition(position);
    n->layer = layer;
    switch (shape) {
      case Shape::Box: {
        auto* c = n->AddComponent<BoxCollider>();
        c->size = {2, 2, 2};
        return c;
      }
      case Shape::Sphere: {
        auto* c = n->AddComponent<SphereCollider>();
        c->radius = 1;
        return c;
      }
      case Shape::CapsuleAlongY:
      case Shape::CapsuleAlongZ: {
        auto* c = n->AddComponent<CapsuleCollider>();
        c->radius = 0.5f;
        // The height includes both round ends, so the capsule reaches 1.5 from its centre along
        // its axis.
        c->height = 3;
        c->direction = shape == Shape::CapsuleAlongY ? CapsuleCollider::YAxis : CapsuleCollider::ZAxis;
        return c;
      }
    }
    // Reached only for a value outside the enum, since each case above returns.
    return nullptr;
  }
};

struct RayCase {
  Shape shape;
  float distance;  // from the origin to the surface of a shape centred at z = 10
  Vector3 normal;
};

TEST_F(Raycasts, TheNearestColliderOnTheMaskIsHitAndOthersAreIgnored) {
  // Each distance is 10 minus the shape's reach towards the origin: 1 for the box and the sphere,
  // 0.5 for the side of the upright capsule, and 1.5 for the end of the one along z.
  const RayCase cases[] = {
      {Shape::Box, 9, {0, 0, -1}},
      {Shape::Sphere, 9, {0, 0, -1}},
      {Shape::CapsuleAlongY, 9.5f, {0, 0, -1}},
      {Shape::CapsuleAlongZ, 8.5f, {0, 0, -1}},
  };
  for (const auto& c : cases) {
    Reset();
    Collider* target = Make(c.shape, {0, 0, 10}, 3);
    Collider* blocker = Make(Shape::Sphere, {0, 0, 5}, 4);
    Make(c.shape, {0, 0, 20}, 3);  // farther on the same layer

    // The blocker on layer 4 is nearer, but the mask holds only layer 3, so the ray passes through
    // it.
    auto hit = World().Raycast({0, 0, 0}, {0, 0, 1}, Physics::Infinity, LayerBit(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, target);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(hit->normal, c.normal), 1, 1e-4f);

    auto any = World().Raycast({0, 0, 0}, {0, 0, 2});  // the direction need not be unit
    ASSERT_TRUE(any);
    EXPECT_EQ(any->collider, blocker);
    // The distance is in world units, not in multiples of the direction: the sphere at 5 with
    // radius 1 gives 4, although the direction has length 2.
    EXPECT_NEAR(any->distance, 4, 1e-4f);

    EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}, Physics::Infinity, LayerBit(7)));
    // The surface lies 0.01 beyond the allowed range, which must count as a miss.
    EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}, c.distance - 0.01f, LayerBit(3)));
    EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, -1}));
  }
}

TEST_F(Raycasts, ShapesFollowTheNodeRotationAndScale) {
  Collider* box = Make(Shape::Box, {0, 0, 10});
  box->GetNode().SetEulerAngles({0, 45, 0});
  auto hit = World().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // Turned by 45 degrees, the box shows an edge to the ray. That edge is half a diagonal from the
  // centre, the square root of 2, so the hit comes at about 8.59.
  EXPECT_NEAR(hit->distance, 10 - std::sqrt(2.0f), 1e-4f);

  // Switched off so that the box, which stands in the same place, cannot take part in the next
  // cast.
  box->GetNode().SetActive(false);
  Collider* sphere = Make(Shape::Sphere, {0, 0, 10});
  sphere->GetNode().SetLocalScale({1, 3, 1});  // the largest axis scales the radius
  hit = World().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // The radius becomes 1 * 3 = 3 in all directions, even along the unscaled z axis, so the hit is
  // at 10 - 3 = 7.
  EXPECT_NEAR(hit->distance, 7, 1e-4f);

  // A capsule lying along x on a node turned 90 degrees about y stands along z.
  sphere->GetNode().SetActive(false);
  // The cast holds because this shape makes Make return a CapsuleCollider; the direction field is
  // not part of Collider.
  auto* capsule = static_cast<CapsuleCollider*>(Make(Shape::CapsuleAlongY, {0, 0, 10}));
  capsule->direction = CapsuleCollider::XAxis;
  capsule->GetNode().SetEulerAngles({0, 90, 0});
  hit = World().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8.5f, 1e-4f);
}

TEST_F(Raycasts, ARayStartingInsideAColliderPassesOutOfIt) {
  Make(Shape::Box, {0, 0, 0}, 0, "around");
  Collider* next = Make(Shape::Sphere, {0, 0, 6}, 0, "next");
  auto hit = World().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // The ray leaves the surrounding box at distance 1, before it meets the sphere at 5. Getting the
  // sphere shows that the way out is not reported as a hit.
  EXPECT_EQ(hit->collider, next);
}

TEST_F(Raycasts, TriggersCanBeLeftOutAndInactiveCollidersAreNeverHit) {
  Collider* trigger = Make(Shape::Sphere, {0, 0, 3});
  trigger->isTrigger = true;
  Collider* solid = Make(Shape::Box, {0, 0, 8});
  Collider* hidden = Make(Shape::Box, {0, 0, 6});
  hidden->GetNode().SetActive(false);
  // Triggers count by default, so the nearest active collider wins. The hidden box would stand
  // between the other two.
  EXPECT_EQ(World().Raycast({0, 0, 0}, {0, 0, 1})->collider, trigger);
  auto hit =
      World().Raycast({0, 0, 0}, {0, 0, 1}, Physics::Infinity, platform::AllLayers, platform::QueryTriggers::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, solid);
  hidden->GetNode().SetActive(true);
  // Active again, the box at 6 is nearer than the solid one at 8 and takes the hit.
  EXPECT_EQ(World().Raycast({0, 0, 0}, {0, 0, 1}, 100, platform::AllLayers, platform::QueryTriggers::Ignore)->collider,
            hidden);
}

TEST_F(Raycasts, RaycastAllReportsEveryHitNearestFirst) {
  // The farthest collider is created first, so a list in creation order would fail the checks
  // below.
  Collider* far = Make(Shape::Box, {0, 0, 30});
  Collider* nearest = Make(Shape::CapsuleAlongY, {0, 0, 5});
  Collider* middle = Make(Shape::Sphere, {0, 0, 12});
  Make(Shape::Sphere, {5, 0, 12});  // off the ray
  auto hits = World().RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, nearest);
  EXPECT_EQ(hits[1].collider, middle);
  EXPECT_EQ(hits[2].collider, far);
  // The surfaces lie at 4.5, 11 and 29, so a range of 20 keeps two of them.
  EXPECT_EQ(World().RaycastAll({0, 0, 0}, {0, 0, 1}, 20).size(), 2u);
}

TEST_F(Raycasts, ADestroyedColliderLeavesTheWorldAtTheEndOfTheFrame) {
  Collider* c = Make(Shape::Sphere, {0, 0, 5});
  EXPECT_EQ(World().ColliderCount(), 1u);
  // The collider goes with its node once the frame has been stepped; c must not be used after
  // that.
  Node::Destroy(&c->GetNode());
  Step();
  EXPECT_EQ(World().ColliderCount(), 0u);
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}));
}

struct OverlapCase {
  std::string what;
  Shape shape;
  Vector3 position;
  bool overlaps;  // with a sphere of radius 1 at the origin
};

TEST_F(Raycasts, OverlapSphereFindsCollidersTouchingOrInsideIt) {
  // Each pair lies just inside and just outside the reach of 1. The box face at 1.9 - 1 = 0.9 is
  // found and the one at 1.1 is not; the capsule end at 2.4 - 1.5 = 0.9 is found and the one at
  // 1.1 is not. The side cases use a height of 0.9, within the straight part that ends at 1, so
  // only x matters.
  const OverlapCase cases[] = {
      {"box face within reach", Shape::Box, {1.9f, 0, 0}, true},
      {"box face out of reach", Shape::Box, {2.1f, 0, 0}, false},
      {"box corner out of reach", Shape::Box, {1.8f, 1.8f, 0}, false},  // corner at 0.8,0.8: 1.13 away
      {"box corner within reach", Shape::Box, {1.6f, 1.6f, 0}, true},   // corner 0.85 away
      {"sphere touching", Shape::Sphere, {1.99f, 0, 0}, true},
      {"sphere apart", Shape::Sphere, {2.01f, 0, 0}, false},
      {"capsule end within reach", Shape::CapsuleAlongY, {0, 2.4f, 0}, true},
      {"capsule end out of reach", Shape::CapsuleAlongY, {0, 2.6f, 0}, false},
      {"capsule side within reach", Shape::CapsuleAlongY, {1.4f, 0.9f, 0}, true},
      {"capsule side out of reach", Shape::CapsuleAlongY, {1.6f, 0.9f, 0}, false},
      {"probe inside a box", Shape::Box, {0.2f, 0, 0}, true},
  };
  for (const auto& c : cases) {
    Reset();
    Collider* col = Make(c.shape, c.position, 2);
    auto found = World().OverlapSphere({0, 0, 0}, 1);
    // The left side is true only when the one collider in the world was found, so a single
    // comparison covers both hits and misses.
    EXPECT_EQ(found.size() == 1 && found[0] == col, c.overlaps) << c.what;
    // The collider is on layer 2, so a mask for layer 5 must find nothing even when the shapes
    // overlap.
    EXPECT_TRUE(World().OverlapSphere({0, 0, 0}, 1, LayerBit(5)).empty()) << c.what;
  }
}

TEST_F(Raycasts, OverlapSphereReportsEveryColliderInReach) {
  Collider* a = Make(Shape::Sphere, {0, 0, 2}, 1);
  Collider* b = Make(Shape::Box, {0, 0, -2}, 2);
  Make(Shape::Box, {0, 0, 10}, 1);
  // Both near colliders have their surface 1 away, within 1.5, while the third box starts at 9.
  auto found = World().OverlapSphere({0, 0, 0}, 1.5f);
  std::vector<Collider*> expected{a, b};
  // Comparing vectors also compares order, so the colliders must come back in the order they were
  // created.
  EXPECT_EQ(found, expected);
  EXPECT_EQ(World().OverlapSphere({0, 0, 0}, 1.5f, LayerBit(2)), std::vector<Collider*>{b});
}

}  // namespace
