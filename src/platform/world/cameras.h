#pragma once
// The live cameras of an engine, in the order they became live.
#include <vector>

#include "platform/engine.h"

namespace platform {

class Camera;

class Cameras : public EngineService {
 public:
  explicit Cameras(Engine&) {}

  void Add(Camera& camera);
  void Remove(Camera& camera);
  const std::vector<Camera*>& All() const { return live_; }
  // The first live camera tagged "MainCamera", or null.
  Camera* Main() const;

 private:
  std::vector<Camera*> live_;
};

}  // namespace platform
