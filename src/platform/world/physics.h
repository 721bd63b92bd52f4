#pragma once
// The physics world of an engine: the live colliders and rigid bodies, queries against the
// colliders, and once per frame (after Update and the routines) the rigid-body step with
// scaled time and the trigger check.
//
// Trigger rules: a pair overlaps when at least one collider is a trigger, at least one side
// has a rigid body, and they do not share the same rigid body. OnTriggerEnter goes to the
// handlers on both sides when a pair starts overlapping; OnTriggerExit when it stops, or
// when one side is disabled. A pair whose collider was destroyed is dropped without a call.
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/world/ray.h"
#include "platform/world/shape.h"

namespace platform {

class Collider;
class Rigidbody;

constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
// The mask bit of a layer; no bit for a layer outside 0..31.
constexpr std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
};

class Physics : public EngineService {
 public:
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  explicit Physics(Engine& engine) : engine_(engine) {}
  int Order() const override { return 100; }  // after the tweens of the same phase

  Vector3 gravity{0, -9.81f, 0};
  // When set, bodies do not sink below this height (their position stops there and their
  // downward speed is cancelled). Off by default: the battle ground lies below y = 0.
  std::optional<float> groundHeight;

  // The nearest collider entered by the ray within maxDistance; a ray starting inside a
  // collider does not hit that collider. `direction` need not be a unit vector.
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                    std::uint32_t layerMask = AllLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide) const;
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity, std::uint32_t layerMask = AllLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide) const;
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                     std::uint32_t layerMask = AllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide) const;
  // Colliders touching or inside the sphere, in the order they became live.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask = AllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;

  // One step of every live rigid body, then the trigger check; run by the frame loop.
  void Step(float dt);
  void AfterUpdate() override;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  std::size_t ColliderCount() const { return colliders_.size(); }
  std::size_t BodyCount() const { return bodies_.size(); }

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct Contact {
    Handle<Collider> first, second;
  };
  template <class T>
  static void AddLive(std::vector<T*>& list, T& item);
  template <class T>
  static void RemoveLive(std::vector<T*>& list, T& item);
  void CheckTriggers();
  void Deliver(const Contact& contact, bool enter);
  template <class Visit>
  void EachHit(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers, Visit visit) const;

  Engine& engine_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  struct Entry {
    Collider* collider;
    Rigidbody* body;
    WorldShape shape;
  };
  struct Keyed {
    PairKey key;
    Contact contact;
  };
  std::vector<Keyed> contacts_;  // in key order
  // Scratch of the trigger check, kept so that its capacity is reused.
  std::vector<Entry> entries_;
  std::vector<Keyed> now_;
  std::vector<Contact> exits_, enters_;
};

}  // namespace platform
