/*
 * Ties each world component class to the name that layouts use for it, so that the registry can
 * tell the types apart by text.
 */
#include "platform/world/world_components.h"

#include "platform/component_registry.h"
#include "platform/world/audio_source.h"
#include "platform/world/camera.h"
#include "platform/world/collider.h"
#include "platform/world/line_renderer.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/particle_emitter.h"
#include "platform/world/rigidbody.h"
#include "platform/world/skybox.h"

namespace platform {

// The strings are independent of the C++ names: a class can be renamed freely, but changing a
// string breaks the layouts that use it.
void RegisterWorldComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<ParticleEmitter>("ParticleEmitter");
  registry.Register<AudioSource>("AudioSource");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<Skybox>("Skybox");
}

}  // namespace platform
