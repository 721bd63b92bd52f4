#pragma once
// Collider shapes, given in the node's local space and carried into world space by the node
// transform (position, rotation and the absolute lossy scale). The node's `layer` (0..31)
// decides which layer masks find the collider.
#include <nlohmann/json_fwd.hpp>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/world/shape.h"

namespace platform {

class Rigidbody;

class Collider : public Component {
 public:
  Vector3 center;
  // A trigger reports overlaps instead of blocking; raycasts find it unless told otherwise.
  bool isTrigger = false;

  virtual WorldShape WorldSpaceShape() const = 0;
  // The rigid body on this node or the nearest ancestor, or null.
  Rigidbody* AttachedRigidbody() const;

  // Fields: center, isTrigger, and the shape's own.
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  int slot_ = -1;  // index in the physics world's live list
};

class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::One();
  WorldShape WorldSpaceShape() const override;
  void Deserialize(const nlohmann::json& fields) override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  WorldShape WorldSpaceShape() const override;
  void Deserialize(const nlohmann::json& fields) override;
};

class CapsuleCollider : public Collider {
 public:
  enum Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };
  float radius = 0.5f;
  float height = 2;  // end to end, caps included
  int direction = YAxis;
  WorldShape WorldSpaceShape() const override;
  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace platform
