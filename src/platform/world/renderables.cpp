/*
 * Keeps each list free of duplicates and in order of arrival. Adding searches the list first, and
 * removing closes the gap by shifting later entries down, so the rest keep their order; removing
 * an item that is not listed does nothing.
 */
#include "platform/world/renderables.h"

#include <algorithm>

#include "platform/world/line_renderer.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/particle_emitter.h"

namespace platform {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

}  // namespace

void Renderables::Add(MeshRenderer& renderer) { AddOnce(meshes_, renderer); }
void Renderables::Remove(MeshRenderer& renderer) { std::erase(meshes_, &renderer); }
void Renderables::Add(ParticleEmitter& emitter) { AddOnce(emitters_, emitter); }
void Renderables::Remove(ParticleEmitter& emitter) { std::erase(emitters_, &emitter); }
void Renderables::Add(LineRenderer& line) { AddOnce(lines_, line); }
void Renderables::Remove(LineRenderer& line) { std::erase(lines_, &line); }

}  // namespace platform
