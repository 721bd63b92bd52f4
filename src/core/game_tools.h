#pragma once
#include <string>

namespace core {

class GameTools {
 public:
  // Whole seconds as "1d  2h", "1h  5m", "2m  3s" or "59s" (two blanks between the parts);
  // nothing for zero or less.
  static std::string TimeToString(int time);
};

}  // namespace core
