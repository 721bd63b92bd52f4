#pragma once
// What the phone would tell about itself (model, maker, system, default locale), answered on
// the desktop from the running system.
#include <string>

namespace platform::android {

struct DeviceInfo {
  std::string model;         // lower case
  std::string manufacturer;  // lower case
  std::string os;            // system description
  std::string locale;        // language + "_" + country, lower case; empty without a default locale
};

DeviceInfo CurrentDevice();
// "en_US.UTF-8" -> "en_us"; "C", "POSIX" and the empty text -> empty.
std::string LocaleText(std::string_view posixLocale);

}  // namespace platform::android

namespace platform::android {

// The on-screen keyboard. The desktop types on a real keyboard, so it never shows there;
// tests raise it to see what the game does around it.
struct SoftKeyboard {
  static inline bool visible = false;
  static inline float height = 0;        // canvas units
  static inline bool hideInput = false;  // the keyboard's own input line is hidden
};

}  // namespace platform::android
