#pragma once

namespace platform {

class ComponentRegistry;

// Registers the 3D component types by their layout names: Camera, BoxCollider,
// SphereCollider, CapsuleCollider, Rigidbody, LineRenderer, ParticleEmitter, AudioSource,
// MeshRenderer, Skybox.
void RegisterWorldComponents(ComponentRegistry& registry);

}  // namespace platform
