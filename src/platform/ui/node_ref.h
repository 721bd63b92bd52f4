#pragma once
// A component named by a layout as a path below the widget's node ("Viewport/Content");
// "" means the widget's own node. Widgets look once when their fields are read (a tree
// built in code already has the children) and again on waking (a layout's children exist
// only then), and only the second look warns.
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/node.h"
#include "platform/object.h"

namespace platform::widgets {

template <class T>
Handle<T> FindByPath(const Component& owner, std::string_view path, std::string_view field, bool warn = true) {
  Node& self = owner.GetNode();
  Node* node = path.empty() ? &self : self.Find(path);
  T* found = node ? node->GetComponent<T>() : nullptr;
  if (!found && !path.empty() && warn)
    Log::Warning("layout " + self.sourceFile + ": node " + self.Name() + ": " + std::string(field) + " '" +
                 std::string(path) + "' names no suitable node below it");
  return found;
}

}  // namespace platform::widgets
