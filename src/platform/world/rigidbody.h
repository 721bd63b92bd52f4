#pragma once
// A body moved by the physics world each frame with scaled time: gravity, forces, drag and
// velocity. There is no collision response between bodies; the world may clamp bodies to a
// ground height (see Physics::groundHeight).
#include <nlohmann/json_fwd.hpp>

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

enum class ForceMode {
  Force,          // mass-scaled, spread over the next step
  Acceleration,   // like Force, ignoring mass
  Impulse,        // mass-scaled, at once
  VelocityChange  // at once, ignoring mass
};

class Rigidbody : public Component {
 public:
  static constexpr float MinMass = 1e-7f;

  float mass = 1;
  float drag = 0;             // per second, on velocity
  float angularDrag = 0.05f;  // per second, on angular velocity
  bool useGravity = true;
  // Kinematic bodies are moved by code only: forces and gravity leave them alone.
  bool isKinematic = false;
  Vector3 velocity;         // units per second
  Vector3 angularVelocity;  // radians per second about world axes

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // A push away from `position` that falls off linearly from full strength at the centre to
  // zero at `radius` (no fall-off when radius <= 0). The direction is taken from a centre
  // `upwardsModifier` units below `position`, which lifts bodies; the fall-off uses the
  // distance to `position` itself.
  void AddExplosionForce(float explosionForce, Vector3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // One step of `dt` seconds; called by the physics world.
  void Integrate(float dt, Vector3 gravity);
  // Force and acceleration waiting for the next step (units per second squared).
  Vector3 PendingAcceleration() const { return pendingAcceleration_; }

  // Fields: mass, drag, angularDrag, useGravity, isKinematic, velocity, angularVelocity.
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  float InverseMass() const { return 1.0f / (mass < MinMass ? MinMass : mass); }
  Vector3 pendingAcceleration_;
  int slot_ = -1;  // index in the physics world's live list
};

}  // namespace platform
