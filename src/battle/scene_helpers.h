#pragma once
// Small components the battle scenes and their effects carry; settings are made on the nodes.
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace platform {
class Node;
class ParticleEmitter;
}  // namespace platform

namespace battle {

// Each time its node becomes active it moves to the position of `target`, when set.
class AdjustPos final : public platform::Component {
 public:
  platform::Handle<platform::Node> target;
  // Fields: "target", a path from the scene root ("Player/far").
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  std::string targetPath_;
};

// A flat sprite that always faces the main camera (mirrored, so it reads the right way).
class LookAtCamera final : public platform::Component {
 protected:
  void Start() override;
  void LateUpdate() override;
};

// A shine that sweeps across its parent widget from its left outside edge to its right one,
// then waits `delay` seconds and sweeps again.
class FlowLight final : public platform::Component {
 public:
  float speed = 1;  // sweeps a second
  float delay = 1;
  float startX = 0;
  float endX = 0;
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Start() override;

 private:
  platform::Routine Sweep();
};

// Pulls the live particles of its effect toward `targetPos` once `timerValue` seconds have
// passed (each moves by its offset to the target x speed x frame time). With `isHide` a
// particle within `dis` of the target shrinks to nothing and has arrived; when all have, the
// effect disarms and, with `isAutoHide`, hides its node. Every hiding re-arms it.
class ParticlesMove final : public platform::Component {
 public:
  platform::Vector3 targetPos;
  float timerValue = 0;
  float speed = 1;
  bool isHide = true;
  float dis = 0.1f;
  bool isAutoHide = true;
  // Whether the first showing pulls too.
  bool armed = true;
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  float timer_ = 0;
};

}  // namespace battle
