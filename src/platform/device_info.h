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
