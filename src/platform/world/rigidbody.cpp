/*
 * Turns forces into velocity and velocity into movement of the node. Enabling and disabling the
 * component puts it in and out of the physics world's list, whose step calls Integrate. Lasting
 * forces gather as acceleration until then, while impulses change the velocity at once.
 */
#include "platform/world/rigidbody.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/world/physics.h"

namespace platform {

void Rigidbody::OnEnable() { Engine::Current().Service<Physics>().Add(*this); }

void Rigidbody::OnDisable() { Engine::Current().Service<Physics>().Remove(*this); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    // With mass 2, a force of 10 adds 5 to the waiting acceleration, or 0.5 to the speed over a
    // step of 0.1 s; as an Impulse it adds 5 immediately.
    case ForceMode::Force: pendingAcceleration_ += force * InverseMass(); break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: velocity += force * InverseMass(); break;
    case ForceMode::VelocityChange: velocity += force; break;
  }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  Vector3 body = GetNode().Position();
  float distance = Vector3::Distance(body, position);
  if (radius > 0 && distance > radius) return;
  // At distance 2 with radius 4, half the force is left.
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  Vector3 centre = position - Vector3::Up() * upwardsModifier;
  Vector3 direction = (body - centre).Normalized();
  // A body at the very centre has no direction away from it: it goes up.
  if (direction.SqrMagnitude() == 0) direction = Vector3::Up();
  AddForce(direction * (explosionForce * falloff), mode);
}

void Rigidbody::Integrate(float dt, Vector3 gravity) {
  if (isKinematic || dt <= 0) return;  // pending forces wait for a step with time in it
  Vector3 acceleration = pendingAcceleration_ + (useGravity ? gravity : Vector3::Zero());
  // Cleared once used, so a force acts for one step and must be added again to last.
  pendingAcceleration_ = {};
  velocity += acceleration * dt;
  // Stops at zero, because a large drag or a long step would otherwise reverse the motion.
  velocity = velocity * std::max(0.0f, 1.0f - drag * dt);
  angularVelocity = angularVelocity * std::max(0.0f, 1.0f - angularDrag * dt);
  Node& n = GetNode();
  n.SetPosition(n.Position() + velocity * dt);
  float spin = angularVelocity.Magnitude();
  // Multiplied from the left, so the turn is about world axes.
  if (spin > 0) n.SetRotation(Quaternion::AngleAxis(spin * dt * Rad2Deg, angularVelocity) * n.Rotation());
}

void Rigidbody::Deserialize(const nlohmann::json& f) {
  const LayoutFields fields(f, *this);
  fields.Read("mass", mass);
  fields.Read("drag", drag);
  fields.Read("angularDrag", angularDrag);
  fields.Read("useGravity", useGravity);
  fields.Read("isKinematic", isKinematic);
  fields.Read("velocity", velocity);
  fields.Read("angularVelocity", angularVelocity);
}

}  // namespace platform
