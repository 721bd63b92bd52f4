/*
 * Holds the steps of a feedback upload that need no network: EncodeForm writes the request body,
 * and Judge turns the response into an outcome.
 */
#include "publisher/feedback_upload.h"

#include <nlohmann/json.hpp>

#include "publisher/encrypt_util.h"

namespace publisher {

std::string FeedbackUpload::EncodeForm(const FormFields& fields) {
  std::string form;
  for (const auto& [name, value] : fields) {
    if (!form.empty()) form += '&';
    form += EncryptUtil::UrlEncode(name);
    form += '=';
    form += EncryptUtil::UrlEncode(value);
  }
  return form;
}

FeedbackOutcome FeedbackUpload::Judge(long status, const std::string& body) {
  if (status >= 400) return {false, "HTTP " + std::to_string(status), {}};
  // With exceptions off, bad JSON gives a discarded value, which is no object and fails the next
  // test. An error_code sent as the number 0 is refused too, since it must be a string.
  const auto json = nlohmann::json::parse(body, nullptr, false);
  if (!json.is_object() || !json.contains("error_code") || !json["error_code"].is_string())
    return {false, "the answer is not the service's JSON", {}};
  FeedbackResult result;
  // A missing or non-string field reads as empty, so log_id and error_msg may be absent.
  auto text = [&](const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  result.log_id = text("log_id");
  result.error_code = text("error_code");
  result.error_msg = text("error_msg");
  if (result.error_code != "0")
    return {false, result.error_msg.empty() ? "error " + result.error_code : result.error_msg, result};
  return {true, "", result};
}

}  // namespace publisher
