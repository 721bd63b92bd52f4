#pragma once
// Lists in the layout fields of the game's helper components. A field that is present but
// malformed logs one warning naming the layout, the node and the field, and reads as empty.
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math.h"

namespace platform {
class Component;
}

namespace ui {

// [[x, y, z], ...]
std::vector<platform::Vector3> ReadVector3List(const nlohmann::json& fields, std::string_view key,
                                               const platform::Component& owner);
// [1.5, 0, ...]
std::vector<float> ReadFloatList(const nlohmann::json& fields, std::string_view key,
                                 const platform::Component& owner);
// One warning in the layout readers' form: "layout <file>: node <name>: field '<key>' has <problem>; ..."
void WarnField(const platform::Component& owner, std::string_view key, std::string_view problem);

}  // namespace ui
