/*
 * Builds the encrypted parameter block of a feedback upload. GetCommonCode(pid) gathers the values
 * through CurrentParams and the key from the build settings, then hands both to the static
 * overload, which chains ParamText, DesEncrypt and UrlEncode. No values are kept here between
 * calls.
 */
#include "publisher/feedback_param_util.h"

#include "platform/build_settings.h"
#include "platform/device_info.h"
#include "platform/log.h"
#include "publisher/corvel_sdk.h"
#include "publisher/encrypt_util.h"

namespace publisher {

FeedbackParamUtil& FeedbackParamUtil::Instance() {
  static FeedbackParamUtil instance;
  return instance;
}

std::string FeedbackParamUtil::ParamText(int pid, const Params& params) {
  std::string text;
  // The enum's order is the order of the text, so moving a key in ParamKey changes what is sent.
  // The loop ends at densityDpi and leaves network_int out.
  for (int k = 0; k <= static_cast<int>(ParamKey::densityDpi); ++k) {
    switch (static_cast<ParamKey>(k)) {
      case ParamKey::client_id: text += "&clientId=" + params.clientId; break;
      case ParamKey::product_id: text += "&pid=" + std::to_string(pid); break;
      case ParamKey::version_code: text += std::string("&versionCode=") + VersionCode; break;
      case ParamKey::version_name: text += "&versionName=" + params.versionName; break;
      case ParamKey::mode: text += "&model=" + params.model; break;
      case ParamKey::manufacturer: text += "&manufacturer=" + params.manufacturer; break;
      case ParamKey::os: text += "&os=" + params.os; break;
      case ParamKey::country_code: text += "&ccode=" + params.locale; break;
      case ParamKey::locale: text += "&locale=" + params.locale; break;
      case ParamKey::pkg: text += "&packageName=" + params.packageName; break;
      default: break;  // channel, sdk, network and screen keys add nothing
    }
  }
  // Each piece brings its own leading &, and the first is cut here: "&clientId=ab&pid=7" becomes
  // "clientId=ab&pid=7".
  return text.empty() ? text : text.substr(1);
}

std::optional<std::string> FeedbackParamUtil::GetCommonCode(int pid, const Params& params, std::string_view key) {
  auto cipher = EncryptUtil::DesEncrypt(ParamText(pid, params), key);
  if (!cipher) return std::nullopt;
  // Base64 may hold +, / and =, which have meanings of their own in a form or URL, so escaping
  // comes last.
  return EncryptUtil::UrlEncode(*cipher);
}

std::optional<std::string> FeedbackParamUtil::GetCommonCode(int pid) const {
  const auto& settings = platform::Engine::Current().Service<platform::BuildSettings>();
  // A feedbackKey that is not 8 bytes long makes the encryption fail, and the caller gets nothing.
  return GetCommonCode(pid, CurrentParams(), settings.Text("feedbackKey"));
}

FeedbackParamUtil::Params FeedbackParamUtil::CurrentParams() {
  const auto& settings = platform::Engine::Current().Service<platform::BuildSettings>();
  const auto device = platform::android::CurrentDevice();
  Params params;
  params.clientId = CorvelSDK::GetCID();
  // The block is still built, with an empty clientId.
  if (params.clientId.empty()) platform::Log::Warning("FeedbackParamUtil: the install id is empty");
  params.versionName = settings.Text("versionName");
  params.model = device.model;
  params.manufacturer = device.manufacturer;
  params.os = device.os;
  params.locale = device.locale;
  params.packageName = settings.Text("packageName");
  return params;
}

}  // namespace publisher
