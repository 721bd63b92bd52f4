#pragma once
// Component types by the names layouts and prefabs use. Each module registers its own
// types once per engine (see the Register*Components functions).
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/node.h"

namespace platform {

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(Node&)>;

  template <class T>
  void Register(std::string name) {
    factories_[std::move(name)] = [](Node& n) -> Component* { return n.AddComponent<T>(); };
  }
  void Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }
  bool Has(std::string_view name) const { return factories_.count(std::string(name)) != 0; }
  // Adds a component of the named type; null when the name is unknown.
  Component* Add(Node& node, std::string_view name) const;

 private:
  std::unordered_map<std::string, Factory> factories_;
};

}  // namespace platform
