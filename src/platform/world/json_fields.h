#pragma once
// Reading layout fields: a missing field keeps the default; a field of the wrong type logs
// one warning naming it and keeps the default, so a bad layout never throws.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/math.h"

namespace platform::fields {

void Read(const nlohmann::json& fields, std::string_view key, float& out);
void Read(const nlohmann::json& fields, std::string_view key, int& out);
void Read(const nlohmann::json& fields, std::string_view key, bool& out);
void Read(const nlohmann::json& fields, std::string_view key, std::string& out);
// [x, y, z]
void Read(const nlohmann::json& fields, std::string_view key, Vector3& out);
// [r, g, b] or [r, g, b, a]
void Read(const nlohmann::json& fields, std::string_view key, Color& out);

// The value of a JSON array of three numbers, or nothing.
bool ToVector3(const nlohmann::json& value, Vector3& out);
void WrongType(std::string_view key, std::string_view expected);

}  // namespace platform::fields
