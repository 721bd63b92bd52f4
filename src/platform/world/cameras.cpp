/*
 * Tracks live cameras as borrowed pointers, each held once, so a camera has to be removed before
 * it is destroyed.
 */
#include "platform/world/cameras.h"

#include <algorithm>

#include "platform/node.h"
#include "platform/world/camera.h"

namespace platform {

void Cameras::Add(Camera& camera) {
  if (std::find(live_.begin(), live_.end(), &camera) == live_.end()) live_.push_back(&camera);
}

void Cameras::Remove(Camera& camera) { std::erase(live_, &camera); }

Camera* Cameras::Main() const {
  for (Camera* c : live_)
    if (c->GetNode().tag == "MainCamera") return c;
  return nullptr;
}

}  // namespace platform
