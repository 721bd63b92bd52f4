/*
 * Finds a scene's root by name, passing over roots that already wait for destruction.
 */
#include "platform/scene.h"

#include "platform/node.h"

namespace platform {

Scene::~Scene() = default;

Node* Scene::FindRoot(const std::string& name) const {
  for (const auto& root : roots_)
    if (root->Name() == name && !root->IsDestroyPending()) return root.get();
  return nullptr;
}

}  // namespace platform
