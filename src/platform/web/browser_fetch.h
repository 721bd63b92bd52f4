#pragma once
// One HTTP request through the browser's fetch (the web build's only network): it starts at
// once and `done` runs on the main thread when the answer, an error or the time-out arrives.
#include <functional>
#include <string>

namespace platform::web {

struct FetchAnswer {
  long status = 0;  // 0 when no response arrived
  std::string body;
  std::string error;  // empty when a response arrived
};

struct FetchRequest {
  std::string method = "GET";
  std::string url;
  std::string body;           // sent when not empty
  std::string contentType;    // of the body
  double timeoutSeconds = 0;  // <= 0: none
};

void Fetch(FetchRequest request, std::function<void(FetchAnswer)> done);

}  // namespace platform::web
