/*
 * Forwards static calls by name to the PublisherSdk service of the current engine. The service is
 * looked up on each call and no pointer is kept, so one CorvelSDKCore object can outlive an engine
 * and serve the next.
 */
#include "publisher/corvel_sdk_core.h"

#include "platform/engine.h"

namespace publisher {

namespace {
platform::PublisherSdk* Sdk() {
  return platform::Engine::HasCurrent() ? &platform::Engine::Current().Service<platform::PublisherSdk>() : nullptr;
}
}  // namespace

void CorvelSDKCore::CallStatic(std::string_view method, std::initializer_list<platform::JavaArg> args) const {
  if (platform::PublisherSdk* sdk = Sdk()) sdk->CallStatic(method, args);
}

std::optional<std::string> CorvelSDKCore::CallStaticString(std::string_view method,
                                                           std::initializer_list<platform::JavaArg> args) const {
  platform::PublisherSdk* sdk = Sdk();
  return sdk ? sdk->CallStaticString(method, args) : std::nullopt;
}

bool CorvelSDKCore::CallStaticBool(std::string_view method) const {
  platform::PublisherSdk* sdk = Sdk();
  // The null test comes first, so a missing engine gives false without a call.
  return sdk && sdk->CallStaticBool(method);
}

}  // namespace publisher
