#pragma once
// The feedback form's HTTP POST, on a thread of its own so the frame loop never waits; the
// outcome comes back on the main loop through Loom. An upload counts as sent only when the
// service answers with a status below 400 and a JSON object whose "error_code" is "0".
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace publisher {

// The service's answer.
struct FeedbackResult {
  std::string log_id;
  std::string error_code;
  std::string error_msg;
};

struct FeedbackOutcome {
  bool sent = false;
  std::string error;  // why not, when not sent
  FeedbackResult result;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

class FeedbackUpload {
 public:
  static constexpr double TimeoutSeconds = 30;

  // Starts the POST of `fields` (form-encoded) to `url`; `done` runs on the main loop.
  static void Start(std::string url, FormFields fields, std::function<void(const FeedbackOutcome&)> done);
  // The body "a=1&b=2" with every name and value escaped.
  static std::string EncodeForm(const FormFields& fields);
  // The outcome of a response that arrived.
  static FeedbackOutcome Judge(long status, const std::string& body);
};

}  // namespace publisher
