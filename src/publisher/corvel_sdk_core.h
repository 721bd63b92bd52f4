#pragma once
// The one object that talks to the publisher's SDK class "com.corvel.library.CorvelSDK" by
// static method name. On the desktop the class is the stand-in in platform/publisher_sdk.h;
// with no engine running, calls go nowhere and queries answer null / false.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/publisher_sdk.h"

namespace publisher {

class CorvelSDKCore {
 public:
  static constexpr const char* JavaClass = "com.corvel.library.CorvelSDK";

  void CallStatic(std::string_view method, std::initializer_list<platform::JavaArg> args = {}) const;
  std::optional<std::string> CallStaticString(std::string_view method,
                                              std::initializer_list<platform::JavaArg> args = {}) const;
  bool CallStaticBool(std::string_view method) const;
};

}  // namespace publisher
