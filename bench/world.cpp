// Raycasts through a crowd of colliders and a physics frame of falling bodies.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/world/collider.h"
#include "platform/world/physics.h"
#include "platform/world/rigidbody.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using platform::Node;
using platform::Vector3;

struct World {
  testing_support::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
  World() { engine = testing_support::MakeTestEngine(dir.Path()); }
};

// 200 colliders of the three shapes spread along the road, a ray down its middle.
void RaycastThrough200Colliders(benchmark::State& state) {
  World w;
  for (int i = 0; i < 200; ++i) {
    Node* n = Node::Create("c");
    n->SetPosition({static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i)});
    n->layer = i % 3;
    switch (i % 3) {
      case 0: n->AddComponent<platform::BoxCollider>(); break;
      case 1: n->AddComponent<platform::SphereCollider>(); break;
      default: n->AddComponent<platform::CapsuleCollider>(); break;
    }
  }
  auto& physics = w.engine->Service<platform::Physics>();
  for (auto _ : state) {
    auto hit = physics.Raycast({0, 0, -1}, {0.01f, 0, 1}, 500, platform::LayerBit(2));
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(RaycastThrough200Colliders);

// One engine frame with 100 ragdoll parts falling under gravity, each with a collider, and
// one trigger among them.
void FrameWith100RigidBodies(benchmark::State& state) {
  World w;
  for (int i = 0; i < 100; ++i) {
    Node* n = Node::Create("part");
    n->SetPosition({static_cast<float>(i % 10), 1000, static_cast<float>(i / 10)});
    n->AddComponent<platform::Rigidbody>()->AddExplosionForce(50, {0, 999, 0}, 30, 1, platform::ForceMode::Impulse);
    n->AddComponent<platform::CapsuleCollider>()->radius = 0.2f;
  }
  Node* box = Node::Create("ObsBox");
  box->AddComponent<platform::BoxCollider>()->isTrigger = true;
  for (auto _ : state) w.engine->Frame(1.0 / 60.0);
}
BENCHMARK(FrameWith100RigidBodies);

}  // namespace
