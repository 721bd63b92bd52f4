#pragma once
// The player object of a battle scene: the rig the scene lays out (camera, gun holder, the
// point `far` ahead, the grenade point, weather) and the per-variant materials. PlayerCtrl
// lives for the whole run, so that the merge screen can choose the next battle's variant;
// each battle it takes this scene's rig as its body (PlayerCtrl::Init).
#include <string>
#include <vector>

#include "battle/scene_material.h"
#include "platform/component.h"
#include "platform/motion/ease.h"
#include "platform/object.h"

namespace platform {
class Animator;
class AudioSource;
class Camera;
class Node;
}  // namespace platform

namespace battle {

class PlayerRig final : public platform::Component {
 public:
  // The rig of the loaded scenes, or null.
  static PlayerRig* Find();

  platform::Handle<platform::Node> BombPoint;
  platform::Handle<platform::Camera> mCamera;
  platform::Handle<platform::Node> far;
  float z_speed = 5;
  float x_speed = 2;
  platform::Ease RotateEase = platform::Ease::OutQuad;
  bool isInfiniteBullet = false;
  platform::Handle<platform::Node> gunTypes;
  platform::Handle<platform::Node> rain;
  platform::Handle<platform::Node> snow;
  platform::Handle<platform::Animator> cameraAnim;
  platform::Handle<platform::AudioSource> walkASource;
  platform::Handle<platform::AudioSource> rainASource;
  platform::Handle<platform::Node> skyBox;
  std::vector<std::string> skyScene, grassScene, groundScene, grassStateScene;

  // Node fields are paths below the rig ("CameraRoot/Main Camera"); "RotateEase" names an
  // ease; the four material arrays hold one entry per scene variant.
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;

 private:
  struct Paths {
    std::string BombPoint, mCamera, far, gunTypes, rain, snow, cameraAnim, walkASource, rainASource, skyBox;
  } paths_;
  void Resolve();
};

}  // namespace battle
