#pragma once
// Keyboard and mouse tools for looking at the battle scenes while developing them; a phone
// build carries them switched off (a phone has no keys).
#include <filesystem>
#include <string>

#include "platform/component.h"
#include "platform/object.h"

namespace platform {
class Node;
}

namespace battle {

// Q and E narrow and widen the camera's view by cameraSpeed degrees a second; W and S tilt it
// by rotationSpeed. After delayTime seconds it goes half round `target` in `time` seconds,
// looking at it.
class CameraMove final : public platform::Component {
 public:
  float cameraSpeed = 10;
  float rotationSpeed = 10;
  float delayTime = 1;
  float time = 10;
  platform::Handle<platform::Node> target;
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  platform::Routine Orbit();
  std::string targetPath_;
};

// T saves the screen under the data folder's "Art/TexScreen/" as texName_N.png, N from 1.
class CaputreTools final : public platform::Component {
 public:
  std::string texName = "screen";
  int number = 1;
  void Deserialize(const nlohmann::json& fields) override;
  // Where the next picture goes.
  std::filesystem::path NextPath() const;

 protected:
  void Update() override;
};

// Walks with the "Horizontal" and "Vertical" axes and looks around with "Mouse X" and
// "Mouse Y".
class FirstPerson final : public platform::Component {
 public:
  float speed = 5;
  float sensitivity = 2;
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Update() override;
};

// Space gives every mesh under `go` a box collider and a rigid body of mass 10 and blows
// them apart from this node.
class TestExplosionForce final : public platform::Component {
 public:
  platform::Handle<platform::Node> go;
  float force = 1000;
  float radius = 1;
  void Deserialize(const nlohmann::json& fields) override;
  void Explode();

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string goPath_;
};

}  // namespace battle
