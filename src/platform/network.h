#pragma once
// Whether the device has network access, as the phone would report it. The desktop assumes
// it has; tests switch it off to see what waits for the network.
namespace platform::android {

struct Network {
  static inline bool reachable = true;
};

}  // namespace platform::android
