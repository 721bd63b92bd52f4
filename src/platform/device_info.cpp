/*
 * Describes the host machine in the form a phone would report, normalising the locale.
 */
#include "platform/device_info.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform::android {

namespace {

std::string Lower(std::string text) {
  // tolower is undefined for negative values, so each char goes through unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string LocaleText(std::string_view posixLocale) {
  // "de_DE@euro" is cut to "de_DE"; with neither mark, end is npos and the whole text stays.
  const std::size_t end = posixLocale.find_first_of(".@");
  std::string_view name = posixLocale.substr(0, end);
  if (name.empty() || name == "C" || name == "POSIX") return "";
  return Lower(std::string(name));
}

DeviceInfo CurrentDevice() {
  DeviceInfo info;
  utsname host{};
  if (uname(&host) == 0) {
    info.model = Lower(host.machine);
    info.os = std::string(host.sysname) + " " + host.release;
  }
  info.manufacturer = "desktop";
  // The default locale the way the C library would choose it.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty variable counts as unset, but "C" in LC_ALL ends the search with an empty locale.
    if (const char* value = std::getenv(variable); value && *value) {
      info.locale = LocaleText(value);
      break;
    }
  }
  return info;
}

}  // namespace platform::android
