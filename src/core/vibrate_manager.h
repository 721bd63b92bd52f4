#pragma once
#include <cstdint>

namespace core {

class VibrateManager {
 public:
  // Vibrates the device for `t` milliseconds (through the Android stand-in on the desktop).
  static void Vibrate(std::int64_t t);
};

}  // namespace core
