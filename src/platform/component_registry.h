#pragma once
// Component types by the names layouts and prefabs use. Each module registers its own
// types once per engine (see the Register*Components functions).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/node.h"

namespace platform {

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(Node&)>;
  // How a prefab clone copies a component that was read from a layout but not yet woken,
  // instead of reading its fields again: `detach` makes a twin owned by nobody, `attach`
  // puts a twin of such a twin on a node. Empty for a type that is not copyable.
  struct Copier {
    std::unique_ptr<Component> (*detach)(const Component& read) = nullptr;
    Component* (*attach)(const Component& twin, Node& node) = nullptr;
  };

  template <class T>
  void Register(std::string name) {
    kinds_[std::move(name)] = {[](Node& n) -> Component* { return n.AddComponent<T>(); }, {}};
  }
  // For types whose whole state after Deserialize is plain values: no pointer or handle
  // into the tree (or one the type forgets on copying through a public
  // `void ForgetLinksOfCopy()`, to find it again when it wakes), and nothing a
  // constructor registers elsewhere.
  template <class T>
  void RegisterCopyable(std::string name) {
    Copier copier;
    copier.detach = [](const Component& read) -> std::unique_ptr<Component> {
      std::unique_ptr<T> twin(new T(static_cast<const T&>(read)));
      if constexpr (requires { twin->ForgetLinksOfCopy(); }) twin->ForgetLinksOfCopy();
      return twin;
    };
    copier.attach = [](const Component& twin, Node& node) -> Component* {
      return node.AddComponent<T>(static_cast<const T&>(twin));
    };
    kinds_[std::move(name)] = {[](Node& n) -> Component* { return n.AddComponent<T>(); }, copier};
  }
  void Register(std::string name, Factory factory) { kinds_[std::move(name)] = {std::move(factory), {}}; }
  bool Has(std::string_view name) const { return kinds_.count(std::string(name)) != 0; }
  // Adds a component of the named type; null when the name is unknown. `copier`, when
  // given, is set to the type's copier (empty for a type that is not copyable).
  Component* Add(Node& node, std::string_view name, Copier* copier = nullptr) const;

 private:
  struct Kind {
    Factory make;
    Copier copier;
  };
  std::unordered_map<std::string, Kind> kinds_;
};

}  // namespace platform
