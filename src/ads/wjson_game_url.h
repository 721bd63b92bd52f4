#pragma once
// The remote tuning document: one JSON object whose keys are exactly these field names. A
// missing key leaves its field at the default below; other keys are ignored.
#include <string_view>
#include <vector>

namespace ads {

struct WJsonGameURL {
  int BannerState = 0;  // 1 starts the banner cycle; anything else: no banner this run
  std::vector<int> winTimes;
  std::vector<int> interialTimes;
  int OpenInterial = 0;
  int InterialLvl = 0;

  // Throws std::exception for a body that is not a JSON object, or a key of another type.
  static WJsonGameURL FromJson(std::string_view body);
};

}  // namespace ads
