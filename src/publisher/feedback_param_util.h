#pragma once
// The encrypted block of device and app parameters that travels with every feedback upload.
#include <optional>
#include <string>
#include <string_view>

namespace publisher {

class FeedbackParamUtil {
 public:
  enum class ParamKey {
    client_id = 0,
    product_id,
    channel_id,
    version_code,
    version_name,
    mode,
    manufacturer,
    sdk,
    os,
    network,
    country_code,
    locale,
    pkg,
    width,
    height,
    densityDpi,
    network_int
  };

  static constexpr const char* VersionCode = "10005";

  // The values the block is made of, gathered once per call.
  struct Params {
    std::string clientId;
    std::string versionName;
    std::string model;
    std::string manufacturer;
    std::string os;
    std::string locale;
    std::string packageName;
  };

  static FeedbackParamUtil& Instance();

  // "clientId=...&pid=...&...&packageName=..." in key order.
  static std::string ParamText(int pid, const Params& params);
  // The parameter text, DES-encrypted with `key`, Base64 and URL-escaped; nothing when the
  // encryption fails (the error is logged), so the parameters are never sent in the clear.
  static std::optional<std::string> GetCommonCode(int pid, const Params& params, std::string_view key);
  // The same for this install: the bridge's install id, this device, the build settings'
  // package, version and "feedbackKey".
  std::optional<std::string> GetCommonCode(int pid) const;

  static Params CurrentParams();
};

}  // namespace publisher
