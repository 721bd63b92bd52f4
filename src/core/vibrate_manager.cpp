/*
 * Forwards the duration unchanged to the platform's Android services.
 */
#include "core/vibrate_manager.h"

#include "platform/android_services.h"

namespace core {

void VibrateManager::Vibrate(std::int64_t t) { platform::android::Vibrate(t); }

}  // namespace core
