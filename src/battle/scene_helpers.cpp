/*
 * Small independent components that place, turn, sweep or gather things in battle scenes. Each
 * reads its settings from the layout, if it has any, and then works from its own lifecycle
 * callbacks. The sweep and the particle pull advance by frame time.
 */
#include "battle/scene_helpers.h"

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "platform/world/particle_emitter.h"

namespace battle {

namespace {
float FrameSeconds() { return static_cast<float>(platform::Engine::Current().GetTime().deltaTime); }
}  // namespace

void AdjustPos::Deserialize(const nlohmann::json& f) { platform::LayoutFields(f, *this).Read("target", targetPath_); }

// The path starts at the root of this node's tree, so the target need not lie below this node.
void AdjustPos::Awake() {
  if (!targetPath_.empty()) target = GetNode().Root()->Find(targetPath_);
}

// Copies the position once per activation; a target that moves later is not followed.
void AdjustPos::OnEnable() {
  if (platform::Node* t = target.Get()) GetNode().SetPosition(t->Position());
}

void LookAtCamera::Start() { GetNode().SetLocalScale({-1, 1, 1}); }

void LookAtCamera::LateUpdate() {
  if (platform::Camera* camera = platform::Camera::Main()) GetNode().LookAt(camera->GetNode().Position());
}

void FlowLight::Deserialize(const nlohmann::json& f) {
  const platform::LayoutFields fields(f, *this);
  fields.Read("speed", speed);
  fields.Read("delay", delay);
}

// With a parent 200 wide, a shine 50 wide and x = 0, half is 125 and the sweep runs from -125 to
// 125, just outside both edges.
void FlowLight::Start() {
  auto* own = GetNode().GetComponent<platform::widgets::RectTransform>();
  platform::Node* parentNode = GetNode().Parent();
  auto* parent = parentNode ? parentNode->GetComponent<platform::widgets::RectTransform>() : nullptr;
  if (!own || !parent) return;
  const float x = own->AnchoredPosition().x;
  const float half = own->Size().x / 2 + parent->Size().x / 2;
  startX = x - half;
  endX = x + half;
  StartRoutine(Sweep(), "Sweep");
}

platform::Routine FlowLight::Sweep() {
  auto* own = GetNode().GetComponent<platform::widgets::RectTransform>();
  while (true) {
    for (float t = 0; t < 1; t += speed * FrameSeconds()) {
      const platform::Vector2 at = own->AnchoredPosition();
      own->SetAnchoredPosition({startX + (endX - startX) * t, at.y});
      co_await platform::WaitFrame{};
    }
    // The loop ends once t reaches 1 without drawing that step, so the end position is set here.
    own->SetAnchoredPosition({endX, own->AnchoredPosition().y});
    co_await platform::WaitSeconds{delay};
  }
}

void ParticlesMove::Deserialize(const nlohmann::json& f) {
  const platform::LayoutFields fields(f, *this);
  fields.Read("targetPos", targetPos);
  fields.Read("timerValue", timerValue);
  fields.Read("speed", speed);
  fields.Read("isHide", isHide);
  fields.Read("dis", dis);
  fields.Read("isAutoHide", isAutoHide);
  fields.Read("armed", armed);
}

void ParticlesMove::OnDisable() {
  armed = true;
  timer_ = 0;
}

void ParticlesMove::Update() {
  if (!armed) return;
  const float dt = FrameSeconds();
  timer_ += dt;
  if (timer_ < timerValue) return;
  auto* emitter = GetNode().GetComponent<platform::ParticleEmitter>();
  if (!emitter) return;
  // An effect with no particles yet does not count as arrived, or it would disarm before emitting.
  bool allArrived = !emitter->Particles().empty();
  for (platform::Particle& p : emitter->Particles()) {
    // With speed 5 and a 0.02 s frame, a particle covers a tenth of its remaining distance,
    // slowing as it nears.
    p.position += (targetPos - p.position) * (speed * dt);
    if (isHide && platform::Vector3::Distance(p.position, targetPos) <= dis) {
      p.size = 0;
    } else {
      // Without isHide every particle lands here, so the pull goes on until the node is hidden.
      allArrived = false;
    }
  }
  if (!allArrived) return;
  // Disarmed before hiding, because OnDisable arms it again for the next showing.
  armed = false;
  if (isAutoHide) GetNode().SetActive(false);
}

}  // namespace battle
