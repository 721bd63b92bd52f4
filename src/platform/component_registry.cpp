#include "platform/component_registry.h"

namespace platform {

Component* ComponentRegistry::Add(Node& node, std::string_view name) const {
  auto it = factories_.find(std::string(name));
  return it == factories_.end() ? nullptr : it->second(node);
}

}  // namespace platform
