// The preferences store's fold thread empties journal segments while the sets run on into the
// next ones, and a flush folds on the setting thread between them: every value reads back after
// a reopen. Built under ThreadSanitizer by the tsan preset.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::milliseconds;

// Until `done` holds, or false after ten seconds.
bool WaitFor(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

std::vector<std::string> KeyNames(int keys) {
  std::vector<std::string> names;
  for (int k = 0; k < keys; ++k) names.push_back("ElementGrid_" + std::to_string(k));
  return names;
}

// Sets over `keys` (the next set's value is `value`, counting on) until the sets hand the fold
// thread a segment, then waits until it has folded every segment handed over.
void HandOverOneSegment(platform::Prefs& prefs, const std::vector<std::string>& keys, int& value) {
  const std::uint64_t before = prefs.Folds().handedOver;
  for (int n = 0; prefs.Folds().handedOver == before; ++n) {
    ASSERT_LT(n, 1000000) << "no segment was handed over";
    prefs.SetInt(keys[static_cast<std::size_t>(value % static_cast<int>(keys.size()))], value);
    ++value;
  }
  ASSERT_TRUE(WaitFor([&] { return prefs.Folds().folded == prefs.Folds().handedOver; }))
      << "the fold thread did not fold the segment handed to it";
}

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

// How long the fold thread stays awake after a fold decides how a set hands it a segment: a
// store it finds while awake, or a wake-up once it sleeps.
struct HandOverCase {
  const char* name;
  milliseconds awake;
  bool asleepAtEachHandOver;
};

class PrefsHandOverTest : public testing::TestWithParam<HandOverCase> {};

TEST_P(PrefsHandOverTest, EverySegmentHandedOverIsFoldedAndOnlyASleepingFoldThreadIsWoken) {
  const HandOverCase& c = GetParam();
  testing_support::TempDir dir;
  const auto file = dir.Path() / "prefs.sqlite";
  constexpr int HandOvers = 5;
  const std::vector<std::string> keys = KeyNames(300);
  int value = 0;
  {
    platform::Prefs prefs(file, c.awake);
    for (int round = 0; round < HandOvers; ++round) {
      SCOPED_TRACE(round);
      if (c.asleepAtEachHandOver) {
        ASSERT_TRUE(WaitFor([&] { return prefs.Folds().asleep; }));
      }
      HandOverOneSegment(prefs, keys, value);
      if (HasFatalFailure()) return;
    }
    const platform::Prefs::FoldCounts counts = prefs.Folds();
    EXPECT_EQ(counts.handedOver, static_cast<std::uint64_t>(HandOvers));
    EXPECT_EQ(counts.wakes, c.asleepAtEachHandOver ? static_cast<std::uint64_t>(HandOvers) : 0u);
  }
  platform::Prefs reopened(file);
  ASSERT_EQ(reopened.Keys().size(), keys.size());
  for (int k = 0; k < static_cast<int>(keys.size()); ++k) {
    const int last = value - 1 - (value - 1 - k) % static_cast<int>(keys.size());
    ASSERT_EQ(reopened.GetInt(keys[static_cast<std::size_t>(k)], -1), last) << keys[static_cast<std::size_t>(k)];
  }
}

const HandOverCase HandOverCases[] = {
    {"awake: found without a wake-up", milliseconds(3600 * 1000), false},
    {"asleep: woken by the set", milliseconds(0), true},
};
INSTANTIATE_TEST_SUITE_P(FoldThread, PrefsHandOverTest, testing::ValuesIn(HandOverCases), testing_support::CaseName{});

// The thread ids of this process whose name is `name`.
std::vector<pid_t> ThreadsNamed(const std::string& name) {
  std::vector<pid_t> found;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return found;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
    std::string got;
    if (std::getline(comm, got) && got == name) found.push_back(static_cast<pid_t>(std::stoi(entry->d_name)));
  }
  closedir(tasks);
  return found;
}

std::vector<int> CpusOf(const cpu_set_t& set) {
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  return cpus;
}

cpu_set_t CpuSetOf(const std::vector<int>& cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : cpus) CPU_SET(cpu, &set);
  return set;
}

// Restores this thread's cores when the test ends, however it ends.
class PinnedThread {
 public:
  PinnedThread() { sched_getaffinity(0, sizeof original_, &original_); }
  ~PinnedThread() { sched_setaffinity(0, sizeof original_, &original_); }
  std::vector<int> Original() const { return CpusOf(original_); }
  static bool PinTo(const std::vector<int>& cpus) {
    const cpu_set_t set = CpuSetOf(cpus);
    return sched_setaffinity(0, sizeof set, &set) == 0;
  }

 private:
  cpu_set_t original_;
};

// Awake, the fold thread moves itself off the sets' core when it folds; asleep, the set that
// wakes it moves it first.
class PrefsFoldCoreTest : public testing::TestWithParam<HandOverCase> {};

TEST_P(PrefsFoldCoreTest, TheFoldThreadFoldsOffTheCoreTheSetsRanOn) {
  const HandOverCase& c = GetParam();
  PinnedThread pinned;
  const std::vector<int> allowed = pinned.Original();
  if (allowed.size() < 2) GTEST_SKIP() << "one core: nowhere else to fold";
  const int a = allowed[0], b = allowed[1];
  ASSERT_TRUE(PinnedThread::PinTo({a, b}));  // the fold thread starts with these

  testing_support::TempDir dir;
  const std::vector<std::string> keys = KeyNames(300);
  int value = 0;
  platform::Prefs prefs(dir.Path() / "prefs.sqlite", c.awake);
  const std::vector<pid_t> folders = ThreadsNamed("prefs-fold");
  ASSERT_EQ(folders.size(), 1u);
  for (int setsOn : {a, b, a}) {
    SCOPED_TRACE("sets on core " + std::to_string(setsOn));
    ASSERT_TRUE(PinnedThread::PinTo({setsOn}));
    if (c.asleepAtEachHandOver) {
      ASSERT_TRUE(WaitFor([&] { return prefs.Folds().asleep; }));
    }
    HandOverOneSegment(prefs, keys, value);
    if (HasFatalFailure()) return;
    cpu_set_t folds;
    ASSERT_EQ(sched_getaffinity(folders[0], sizeof folds, &folds), 0);
    EXPECT_EQ(CpusOf(folds), (std::vector<int>{setsOn == a ? b : a}));
  }
}

INSTANTIATE_TEST_SUITE_P(FoldThread, PrefsFoldCoreTest, testing::ValuesIn(HandOverCases), testing_support::CaseName{});

}  // namespace
