/*
 * Gives cloud attributes as text, integer or boolean by forwarding to CorvelSDK.
 */
#include "publisher/cloud_helper.h"

#include "publisher/corvel_sdk.h"

namespace publisher {

std::string CloudHelper::GetString(std::string_view key, std::string_view defaultValue) {
  return CorvelSDK::GetCloudAttributeValue(key, defaultValue);
}

int CloudHelper::GetInt(std::string_view key, int defaultValue) {
  return CorvelSDK::GetCloudAttributeValue(key, defaultValue);
}

// Only 1 is true: an answer of 2 gives false, and a non-integer gives the default.
bool CloudHelper::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

}  // namespace publisher
