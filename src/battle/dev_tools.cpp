/*
 * Polls keys and mouse axes each frame to move a camera, save screenshots, walk around and blow a
 * model apart. The four components are independent and share only the helpers for input and frame
 * time. Two of them read a node path in Deserialize and resolve it in Awake, so the layout has to
 * be read before they wake. The camera's half circle runs as a routine beside its key handling.
 */
#include "battle/dev_tools.h"

#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/screen_capture.h"
#include "platform/world/camera.h"
#include "platform/world/collider.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/rigidbody.h"

namespace battle {

namespace {
platform::Input& Keys() { return platform::Engine::Current().Service<platform::Input>(); }
float FrameSeconds() { return static_cast<float>(platform::Engine::Current().GetTime().deltaTime); }
constexpr float DebrisMass = 10;
}  // namespace

void CameraMove::Deserialize(const nlohmann::json& f) {
  const platform::LayoutFields fields(f, *this);
  fields.Read("cameraSpeed", cameraSpeed);
  fields.Read("rotationSpeed", rotationSpeed);
  fields.Read("delayTime", delayTime);
  fields.Read("time", time);
  fields.Read("target", targetPath_);
}

void CameraMove::Awake() {
  // The search starts at the root, so the target can sit anywhere in the tree, not just below this
  // node.
  if (!targetPath_.empty()) target = GetNode().Root()->Find(targetPath_);
}

void CameraMove::Start() {
  // Orbit divides by time, so a zero or negative time must not start it.
  if (target.Get() && time > 0) StartRoutine(Orbit(), "Orbit");
}

void CameraMove::Update() {
  const float dt = FrameSeconds();
  if (auto* camera = GetNode().GetComponent<platform::Camera>()) {
    if (Keys().GetKey("q")) camera->fieldOfView -= cameraSpeed * dt;
    if (Keys().GetKey("e")) camera->fieldOfView += cameraSpeed * dt;
  }
  float tilt = 0;
  if (Keys().GetKey("w")) tilt -= rotationSpeed * dt;
  if (Keys().GetKey("s")) tilt += rotationSpeed * dt;
  // Multiplying on the right tilts about the node's own x axis, whatever way it faces. W and S
  // held together cancel out.
  if (tilt != 0) GetNode().SetLocalRotation(GetNode().LocalRotation() * platform::Quaternion::Euler(tilt, 0, 0));
}

platform::Routine CameraMove::Orbit() {
  co_await platform::WaitSeconds{delayTime};
  // With time 10 this is 18 degrees a second, or 0.36 degrees in a frame of 0.02 seconds.
  const float degreesPerSecond = 180 / time;
  // The target is checked again after every wait, so losing it ends the orbit. Its position is
  // also read afresh each frame. The increment runs after the wait and so counts the new frame's
  // time.
  for (float spent = 0; spent < time && target.Get(); spent += FrameSeconds()) {
    platform::Node& self = GetNode();
    const platform::Vector3 centre = target->Position();
    const platform::Quaternion turn = platform::Quaternion::AngleAxis(degreesPerSecond * FrameSeconds(), {0, 1, 0});
    self.SetPosition(centre + turn * (self.Position() - centre));
    self.LookAt(centre);
    co_await platform::WaitFrame{};
  }
}

void CaputreTools::Deserialize(const nlohmann::json& f) { platform::LayoutFields(f, *this).Read("texName", texName); }

std::filesystem::path CaputreTools::NextPath() const {
  return platform::Engine::Current().Options().dataDir / "Art" / "TexScreen" /
         (texName + "_" + std::to_string(number) + ".png");
}

void CaputreTools::Update() {
  if (!Keys().GetKeyDown("t")) return;
  const std::filesystem::path path = NextPath();
  // A failure to create the folder is dropped and the capture is still requested.
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  platform::Engine::Current().Service<platform::ScreenCapture>().Request(path);
  platform::Log::Info("CaputreTools: the next frame goes to " + path.string());
  // Counts requests, not files written. The number is not read from the layout, so a new component
  // starts at 1 again.
  ++number;
}

void FirstPerson::Deserialize(const nlohmann::json& f) {
  const platform::LayoutFields fields(f, *this);
  fields.Read("speed", speed);
  fields.Read("sensitivity", sensitivity);
}

void FirstPerson::Update() {
  platform::Node& self = GetNode();
  const float dt = FrameSeconds();
  const platform::Vector3 step{Keys().GetAxis("Horizontal"), 0, Keys().GetAxis("Vertical")};
  // The step is rotated by the full view rotation, so walking forward while looking up also
  // climbs. At speed 5 a full axis moves 0.1 units in 0.02 seconds.
  self.SetPosition(self.Position() + self.Rotation() * (step * (speed * dt)));
  // Roll is written as 0 each frame, which keeps the horizon level.
  const platform::Vector3 e = self.EulerAngles();
  self.SetEulerAngles(
      {e.x - Keys().GetAxis("Mouse Y") * sensitivity, e.y + Keys().GetAxis("Mouse X") * sensitivity, 0});
}

void TestExplosionForce::Deserialize(const nlohmann::json& f) {
  const platform::LayoutFields fields(f, *this);
  fields.Read("go", goPath_);
  fields.Read("force", force);
  fields.Read("radius", radius);
}

void TestExplosionForce::Awake() {
  if (!goPath_.empty()) go = GetNode().Root()->Find(goPath_);
}

void TestExplosionForce::Update() {
  if (Keys().GetKeyDown("space")) Explode();
}

void TestExplosionForce::Explode() {
  platform::Node* root = go.Get();
  if (!root) return;
  std::vector<platform::MeshRenderer*> meshes;
  root->GetComponentsInChildren<platform::MeshRenderer>(meshes);
  for (platform::MeshRenderer* mesh : meshes) {
    platform::Node& part = mesh->GetNode();
    // Parts keep the collider and body from an earlier press, so pressing space again only pushes
    // them again.
    if (!part.GetComponent<platform::BoxCollider>()) part.AddComponent<platform::BoxCollider>();
    auto* body = part.GetComponent<platform::Rigidbody>();
    if (!body) body = part.AddComponent<platform::Rigidbody>();
    body->mass = DebrisMass;
    // A kinematic body does not respond to forces, so this has to come before the push.
    body->isKinematic = false;
    body->AddExplosionForce(force, GetNode().Position(), radius);
  }
}

}  // namespace battle
