// The preferences store's fold thread empties journal segments while the sets run on into the
// next ones, and a flush folds on the setting thread between them: every value reads back after
// a reopen. Built under ThreadSanitizer by the tsan preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs.h"
#include "support/temp_dir.h"

namespace {

TEST(PrefsThreads, SetsRunOnThroughTheRingWhileTheFoldThreadEmptiesIt) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / "prefs.sqlite";
  constexpr int Keys = 3000;
  constexpr int Sets = 150000;  // about 4.5 MB of records: round the ring more than once
  std::vector<std::string> keys;
  for (int k = 0; k < Keys; ++k) keys.push_back("ElementGrid_" + std::to_string(k));
  {
    platform::Prefs prefs(file);
    for (int i = 0; i < Sets; ++i) {
      prefs.SetInt(keys[static_cast<std::size_t>(i % Keys)], i);
      if (i % 40000 == 39999) prefs.Flush();
    }
    for (int k = 0; k < Keys; ++k) ASSERT_EQ(prefs.GetInt(keys[static_cast<std::size_t>(k)]), Sets - Keys + k);
  }
  platform::Prefs reopened(file);
  ASSERT_EQ(reopened.Keys().size(), static_cast<std::size_t>(Keys));
  for (int k = 0; k < Keys; ++k) ASSERT_EQ(reopened.GetInt(keys[static_cast<std::size_t>(k)]), Sets - Keys + k) << k;
}

}  // namespace
