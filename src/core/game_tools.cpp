/*
 * Splits a count of seconds into its largest unit and the next one down, dropping any smaller
 * rest.
 */
#include "core/game_tools.h"

namespace core {

std::string GameTools::TimeToString(int time) {
  auto pair = [](int major, const char* majorUnit, int minor, const char* minorUnit) {
    return std::to_string(major) + majorUnit + "  " + std::to_string(minor) + minorUnit;
  };
  // 90061 leaves 3661 after one day, and 3661 / 3600 is 1, giving "1d  1h".
  if (time >= 86400) return pair(time / 86400, "d", time % 86400 / 3600, "h");
  if (time >= 3600) return pair(time / 3600, "h", time % 3600 / 60, "m");
  if (time >= 60) return pair(time / 60, "m", time % 60, "s");
  if (time >= 1) return std::to_string(time) + "s";
  return "";
}

}  // namespace core
