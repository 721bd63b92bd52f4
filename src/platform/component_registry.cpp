/*
 * Turns a type name into a component on a node through the registered factories.
 */
#include "platform/component_registry.h"

namespace platform {

Component* ComponentRegistry::Add(Node& node, std::string_view name, Copier* copier) const {
  auto it = kinds_.find(std::string(name));
  // An unknown name leaves *copier untouched.
  if (it == kinds_.end()) return nullptr;
  if (copier) *copier = it->second.copier;
  return it->second.make(node);
}

}  // namespace platform
