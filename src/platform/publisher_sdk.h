#pragma once
// The desktop stand-in of the publisher's Android SDK (the Java class the bridge calls by
// static method name). Every call is appended as one JSON line to "analytics.jsonl" in the
// data folder: {"t": local clock ticks, "call": method name, "args": [{"type", "value"}...]},
// argument types named as the Java side would receive them. The queries answer from the
// data folder ("cloud.json" for cloud attributes, "cid.txt" for the install id) and from
// the build settings (consent answers).
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace platform {

using JavaHashMap = std::map<std::string, std::string, std::less<>>;
// An android.os.Bundle in put order: putString, putLong, putDouble, putBoolean.
using JavaBundleValue = std::variant<std::string, std::int64_t, double, bool>;
using JavaBundle = std::vector<std::pair<std::string, JavaBundleValue>>;
// String, int, long, double, boolean, java.util.HashMap, android.os.Bundle (the last two
// borrowed for the call).
using JavaArg =
    std::variant<std::string_view, std::int32_t, std::int64_t, double, bool, const JavaHashMap*, const JavaBundle*>;

class PublisherSdk final : public EngineService {
 public:
  static constexpr const char* AnalyticsFile = "analytics.jsonl";
  static constexpr const char* CloudFile = "cloud.json";
  static constexpr const char* CidFile = "cid.txt";

  explicit PublisherSdk(Engine& engine);
  ~PublisherSdk() override;

  // A fire-and-forget static call.
  void CallStatic(std::string_view method, std::initializer_list<JavaArg> args = {});
  // Static calls with an answer; null when the method gives none.
  std::optional<std::string> CallStaticString(std::string_view method, std::initializer_list<JavaArg> args = {});
  bool CallStaticBool(std::string_view method, std::initializer_list<JavaArg> args = {});

  // The last `count` calls in the file, oldest first (the driver's `analytics`).
  nlohmann::json LastCalls(std::size_t count) const;
  std::filesystem::path AnalyticsPath() const;

 private:
  void Append(std::string_view method, std::initializer_list<JavaArg> args);
  void LoadCloud();
  std::string Cid();

  Engine& engine_;
  int fd_ = -1;
  bool openFailed_ = false;
  std::string line_;  // reused, so a call allocates nothing once it has grown
  bool cloudLoaded_ = false;
  std::map<std::string, std::string, std::less<>> cloud_;
  std::string cid_;
};

}  // namespace platform
