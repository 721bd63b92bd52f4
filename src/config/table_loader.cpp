/*
 * Adapts a Resources object into a loader that holds it by reference.
 */
#include "config/table_loader.h"

#include "platform/resources.h"

namespace config {

TableLoader ResourcesLoader(const platform::Resources& resources) {
  return [&resources](const std::string& path) { return resources.LoadBytes(path); };
}

}  // namespace config
