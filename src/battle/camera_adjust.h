#pragma once
// On the battle camera: measures the camera's horizontal view angle, which aiming, spawning
// and the enemies' frontal attacks use. The last one created is the one asked.
#include "platform/component.h"
#include "platform/object.h"

namespace platform {
class Camera;
class Node;
}  // namespace platform

namespace battle {

class CameraAdjust final : public platform::Component {
 public:
  static platform::Handle<CameraAdjust> Instance;
  // The measured angle of Instance in degrees, or 0 (with one error) when there is none.
  static float ViewAngle();

  bool isOnAwake = true;
  float depath = 10;
  platform::Handle<platform::Camera> mCamera;
  platform::Handle<platform::Node> rightTop;
  platform::Handle<platform::Node> leftBottom;
  float angle = 0;
  float rotateSpeed = 1;
  float elur_x = 15;
  float elur_y = 10;

  platform::Node* RightTop() const { return rightTop.Get(); }
  platform::Node* LeftBottom() const { return leftBottom.Get(); }
  platform::Camera* MCamera() const { return mCamera.Get(); }

  CameraAdjust& Adjust();
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// At start: layer 10 (road art) is drawn to mapDis, layer 15 to map100Dis, on the main camera.
class CameraViewCropping final : public platform::Component {
 public:
  float mapDis = 60;
  float map100Dis = 100;
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Start() override;
};

}  // namespace battle
