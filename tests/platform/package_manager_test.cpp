// The desktop package manager: which packages count as installed, and this app's
// first-install time, kept across launches.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/package_manager.h"
#include "support/engine_fixture.h"
#include "support/test_engine.h"

namespace {

using platform::android::PackageManager;

class Packages : public testing_support::EngineFixture {
 protected:
  // Asks the engine at each call instead of keeping a reference, so calls after Reset() do not
  // rely on a service obtained before it.
  PackageManager& Manager() { return engine->Service<PackageManager>(); }
  // Moves the start to the Unix epoch, then divides by 10000 ticks per millisecond.
  std::int64_t StartMs() const { return (testing_support::FixedStartTicks - platform::UnixEpochTicks) / 10000; }
};

TEST_F(Packages, ThisAppAndTheListedOnesAreInstalled) {
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the manager is asked. The stray blanks, the carriage return and the empty line must not become
  // part of a name or an entry.
  std::ofstream(dir.Path() / PackageManager::InstalledFile) << "com.other.game\n  com.third.app \r\n\n";
  EXPECT_TRUE(Manager().IsInstalled("com.muzzle.run")) << "this app, from the build settings";
  EXPECT_TRUE(Manager().IsInstalled("com.other.game"));
  EXPECT_TRUE(Manager().IsInstalled("com.third.app"));
  // A listed name counts only as a whole, not by its beginning.
  EXPECT_FALSE(Manager().IsInstalled("com.other"));
  EXPECT_FALSE(Manager().IsInstalled(""));
  EXPECT_EQ(Manager().InstalledPackages(), "com.other.game;com.third.app");
}

TEST_F(Packages, TheFirstLaunchThatAsksRecordsTheInstallAndLaterOnesKeepIt) {
  EXPECT_EQ(Manager().FirstInstallTime(), StartMs());
  Clock().Advance(3600);
  Reset();
  Clock().Advance(7200);
  // The clock has moved on, so only the kept record can give the start time.
  EXPECT_EQ(Manager().FirstInstallTime(), StartMs());
}

TEST_F(Packages, ADamagedRecordCountsThisLaunchAsTheInstall) {
  std::ofstream(dir.Path() / PackageManager::FirstInstallFile) << "yesterday\n";
  EXPECT_EQ(Manager().FirstInstallTime(), StartMs());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "holds no install time"));
  Reset();
  EXPECT_EQ(Manager().FirstInstallTime(), StartMs()) << "and the record is mended";
}

}  // namespace
