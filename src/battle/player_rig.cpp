/*
 * Turns the layout's description of a battle rig into handles the player can use. Deserialize
 * keeps node references as path text beside the plain settings, and Awake then resolves each path
 * to a node, or to a component on it, below the rig. The handles are therefore set only once Awake
 * has run. A path that leads nowhere is logged and gives a null handle instead of stopping the
 * scene.
 */
#include "battle/player_rig.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/motion/animator.h"
#include "platform/node.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/world/audio_source.h"
#include "platform/world/camera.h"

namespace battle {

namespace {

// Looks for the component on the named node itself, not on its children, so a path must end
// exactly at the node that carries it.
template <class T>
platform::Handle<T> Below(platform::Node& rig, const std::string& path, std::string_view field) {
  // An empty path means the rig has no such part, so it gives null without a warning.
  if (path.empty()) return nullptr;
  platform::Node* node = rig.Find(path);
  T* found = nullptr;
  if (node) {
    // A node is not a component of itself, so for T = Node the path's end is already the result.
    if constexpr (std::is_same_v<T, platform::Node>) {
      found = node;
    } else {
      found = node->GetComponent<T>();
    }
  }
  if (!found)
    platform::Log::Warning("scene " + rig.sourceFile + ": player rig " + rig.Name() + ": " + std::string(field) + " '" +
                           path + "' names no suitable node below it");
  return found;
}

}  // namespace

PlayerRig* PlayerRig::Find() {
  platform::Scene& scene = platform::Engine::Current().GetScenes().ActiveScene();
  // Roots are searched in order and the first rig met wins; other scenes than the active one are
  // not searched.
  for (std::size_t i = 0; i < scene.RootCount(); ++i)
    if (auto* rig = scene.Root(i)->GetComponentInChildren<PlayerRig>()) return rig;
  return nullptr;
}

void PlayerRig::Deserialize(const nlohmann::json& f) {
  const platform::LayoutFields fields(f, *this);
  fields.Read("BombPoint", paths_.BombPoint);
  fields.Read("mCamera", paths_.mCamera);
  fields.Read("far", paths_.far);
  fields.Read("z_speed", z_speed);
  fields.Read("x_speed", x_speed);
  fields.ReadEnum("RotateEase", RotateEase, platform::EaseFromName);
  fields.Read("isInfiniteBullet", isInfiniteBullet);
  fields.Read("gunTypes", paths_.gunTypes);
  fields.Read("rain", paths_.rain);
  fields.Read("snow", paths_.snow);
  fields.Read("cameraAnim", paths_.cameraAnim);
  fields.Read("walkASource", paths_.walkASource);
  fields.Read("rainASource", paths_.rainASource);
  fields.Read("skyBox", paths_.skyBox);
  ReadMaterials(fields, f, "skyScene", skyScene);
  ReadMaterials(fields, f, "grassScene", grassScene);
  ReadMaterials(fields, f, "groundScene", groundScene);
  ReadMaterials(fields, f, "grassStateScene", grassStateScene);
}

void PlayerRig::Awake() { Resolve(); }

void PlayerRig::Resolve() {
  platform::Node& rig = GetNode();
  BombPoint = Below<platform::Node>(rig, paths_.BombPoint, "BombPoint");
  mCamera = Below<platform::Camera>(rig, paths_.mCamera, "mCamera");
  far = Below<platform::Node>(rig, paths_.far, "far");
  gunTypes = Below<platform::Node>(rig, paths_.gunTypes, "gunTypes");
  rain = Below<platform::Node>(rig, paths_.rain, "rain");
  snow = Below<platform::Node>(rig, paths_.snow, "snow");
  cameraAnim = Below<platform::Animator>(rig, paths_.cameraAnim, "cameraAnim");
  walkASource = Below<platform::AudioSource>(rig, paths_.walkASource, "walkASource");
  rainASource = Below<platform::AudioSource>(rig, paths_.rainASource, "rainASource");
  skyBox = Below<platform::Node>(rig, paths_.skyBox, "skyBox");
}

}  // namespace battle
