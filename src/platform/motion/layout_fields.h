#pragma once
// Reading motion settings from layout fields. A field that is present but malformed logs one
// warning naming `where` and the field, and leaves the fallback.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/math.h"
#include "platform/motion/ease.h"

namespace platform::layout_fields {

float ReadFloat(const nlohmann::json& fields, std::string_view key, float fallback, const std::string& where);
bool ReadBool(const nlohmann::json& fields, std::string_view key, bool fallback, const std::string& where);
std::string ReadString(const nlohmann::json& fields, std::string_view key, std::string fallback,
                       const std::string& where);
// [x, y, z]
Vector3 ReadVector3(const nlohmann::json& fields, std::string_view key, Vector3 fallback, const std::string& where);
// [r, g, b] or [r, g, b, a]
Color ReadColor(const nlohmann::json& fields, std::string_view key, Color fallback, const std::string& where);
// An ease by name ("OutQuad").
Ease ReadEase(const nlohmann::json& fields, std::string_view key, Ease fallback, const std::string& where);

}  // namespace platform::layout_fields
