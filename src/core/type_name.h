#pragma once
// The name of a type as the game uses it for registry keys and singleton objects: the
// class name alone, without namespaces or template arguments ("LevelDataModule").
#include <string>
#include <typeinfo>

namespace core {

std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = ShortTypeName(typeid(T));
  return name;
}

}  // namespace core
