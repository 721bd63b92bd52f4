#pragma once
// Desktop stand-ins for the phone services the game reaches through Android classes. Each
// call is logged so tests and the headless driver can see it.
#include <cstdint>

namespace platform::android {

// The game's vibration support class: vibrates for `milliseconds`.
void Vibrate(std::int64_t milliseconds);

}  // namespace platform::android
