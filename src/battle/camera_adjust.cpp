/*
 * Measures how wide the battle camera sees, in degrees, and keeps the result for static callers.
 * Adjust places two marker nodes at opposite viewport corners and takes the angle between their
 * flattened directions. Awake makes the component the shared Instance that ViewAngle reads, so a
 * camera has to wake before the angle means anything. A separate component sets two layer draw
 * distances on the main camera once, at start.
 */
#include "battle/camera_adjust.h"

#include "battle/ground.h"
#include "core/game_session.h"
#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/world/camera.h"

namespace battle {

platform::Handle<CameraAdjust> CameraAdjust::Instance;

float CameraAdjust::ViewAngle() {
  if (CameraAdjust* adjust = Instance.Get()) return adjust->angle;
  static bool reported = false;
  if (!reported) platform::Log::Error("CameraAdjust: no battle camera has measured its view angle");
  reported = true;
  return 0;
}

void CameraAdjust::Deserialize(const nlohmann::json& f) {
  const platform::LayoutFields fields(f, *this);
  fields.Read("isOnAwake", isOnAwake);
  fields.Read("depath", depath);
  fields.Read("rotateSpeed", rotateSpeed);
  fields.Read("elur_x", elur_x);
  fields.Read("elur_y", elur_y);
}

void CameraAdjust::Awake() {
  // Registered only while the handle is empty, so a second camera waking beside a live one adds no
  // further callback.
  if (!Instance.Get()) core::GameSession::AtReset([] { Instance = nullptr; });
  Instance = this;
  if (isOnAwake) Adjust();
}

void CameraAdjust::OnDestroy() {
  // A newer camera may have taken over Instance; destroying the older one must not clear it.
  if (Instance.Get() == this) Instance = nullptr;
}

CameraAdjust& CameraAdjust::Adjust() {
  platform::Node& self = GetNode();
  mCamera = self.GetComponent<platform::Camera>();
  platform::Camera* camera = mCamera.Get();
  if (!camera) {
    platform::Log::Error("CameraAdjust on " + self.Name() + ": no camera on its node; the view angle stays " +
                         std::to_string(angle));
    return *this;
  }
  // Reuses a marker found by name, so calling Adjust again does not pile up children.
  auto child = [&self](const char* name) {
    platform::Node* node = self.Find(name);
    return node ? node : platform::Node::Create(name, &self);
  };
  rightTop = child("RightTop");
  leftBottom = child("LeftBottom");
  rightTop->SetPosition(camera->ViewportToWorldPoint({1, 1, depath}));
  leftBottom->SetPosition(camera->ViewportToWorldPoint({0, 0, depath}));
  const platform::Vector3 eye = self.Position();
  const platform::Vector3 a = Flat(rightTop->Position() - eye).Normalized();
  const platform::Vector3 b = Flat(leftBottom->Position() - eye).Normalized();
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN. A dot
  // of 0.5 gives 60 degrees.
  const float c = std::fmax(-1.0f, std::fmin(1.0f, platform::Vector3::Dot(a, b)));
  angle = std::acos(c) * 57.29577951308232f;
  return *this;
}

void CameraViewCropping::Deserialize(const nlohmann::json& f) {
  const platform::LayoutFields fields(f, *this);
  fields.Read("mapDis", mapDis);
  fields.Read("map100Dis", map100Dis);
}

void CameraViewCropping::Start() {
  platform::Camera* camera = platform::Camera::Main();
  if (!camera) {
    platform::Log::Warning("CameraViewCropping: no main camera; draw distances unchanged");
    return;
  }
  camera->layerCullDistances[10] = mapDis;
  camera->layerCullDistances[15] = map100Dis;
}

}  // namespace battle
