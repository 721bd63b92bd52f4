#pragma once
// What the world renderer draws: the live mesh renderers, line renderers and particle
// emitters of an engine, in the order they became live.
#include <vector>

#include "platform/engine.h"

namespace platform {

class LineRenderer;
class MeshRenderer;
class ParticleEmitter;

class Renderables : public EngineService {
 public:
  explicit Renderables(Engine&) {}

  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(ParticleEmitter& emitter);
  void Remove(ParticleEmitter& emitter);
  void Add(LineRenderer& line);
  void Remove(LineRenderer& line);
  const std::vector<MeshRenderer*>& Meshes() const { return meshes_; }
  const std::vector<ParticleEmitter*>& Emitters() const { return emitters_; }
  const std::vector<LineRenderer*>& Lines() const { return lines_; }

 private:
  std::vector<MeshRenderer*> meshes_;
  std::vector<LineRenderer*> lines_;
  std::vector<ParticleEmitter*> emitters_;
};

}  // namespace platform
