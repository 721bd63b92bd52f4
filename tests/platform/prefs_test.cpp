#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "support/case_name.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using platform::LogLevel;
using platform::Prefs;
using Stored = std::variant<int, float, std::string>;

void Set(Prefs& prefs, const std::string& key, const Stored& value) {
  if (auto* i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
  if (auto* s = std::get_if<std::string>(&value)) prefs.SetString(key, *s);
}

Prefs::Type TypeOfStored(const Stored& value) {
  static constexpr Prefs::Type ByIndex[] = {Prefs::Type::Int, Prefs::Type::Float, Prefs::Type::String};
  return ByIndex[value.index()];
}

// Reads `key` as the type of `expected`; floats compare bit for bit so NaN and -0 count.
void ExpectReads(const Prefs& prefs, const std::string& key, const Stored& expected) {
  EXPECT_EQ(prefs.TypeOf(key), TypeOfStored(expected)) << key;
  if (auto* i = std::get_if<int>(&expected)) {
    EXPECT_EQ(prefs.GetInt(key, *i ^ 1), *i) << key;
  } else if (auto* f = std::get_if<float>(&expected)) {
    float got = prefs.GetFloat(key, 12345.f);
    EXPECT_EQ(std::signbit(got), std::signbit(*f)) << key;
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(got)) << key;
    } else {
      EXPECT_EQ(got, *f) << key;
    }
  } else {
    EXPECT_EQ(prefs.GetString(key, "not this"), std::get<std::string>(expected)) << key;
  }
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "muzzle-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "data" / "prefs.sqlite";  // "data" does not exist yet: Prefs makes it
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path JournalFile() const {
    fs::path journal = file_;
    journal += ".journal";
    return journal;
  }

  std::string JournalBytes() const {
    std::ifstream in(JournalFile(), std::ios::binary | std::ios::ate);
    std::string bytes(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }
  static std::uint32_t U32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  }
  // The offset of each segment of the journal whose header holds the journal's magic word, by
  // the generation in its header. A segment's records follow its 16-byte header.
  std::map<std::uint64_t, std::size_t> JournalSegments() const { return JournalSegments(JournalBytes()); }
  static std::map<std::uint64_t, std::size_t> JournalSegments(const std::string& bytes) {
    std::map<std::uint64_t, std::size_t> segments;
    for (std::size_t at = 0; at + 16 <= bytes.size(); at += SegmentBytes)
      if (U32(bytes, at) == 0x324A5A4Du) segments[U32(bytes, at + 8) | (std::uint64_t{U32(bytes, at + 12)} << 32)] = at;
    return segments;
  }
  // Where each record of the journal's active segment ends (offsets in the file), read from
  // the records' size fields up to the first zero size. The active segment is the one whose
  // header holds the latest generation.
  std::vector<int> JournalRecordEnds() const {
    const std::string bytes = JournalBytes();
    const std::map<std::uint64_t, std::size_t> segments = JournalSegments(bytes);
    std::vector<int> ends;
    if (segments.empty()) return ends;
    for (std::size_t at = segments.rbegin()->second + 16; at + 4 <= bytes.size();) {
      std::uint32_t size = U32(bytes, at);
      if (size == 0) break;
      at += 8 + size;
      ends.push_back(static_cast<int>(at));
    }
    return ends;
  }
  static constexpr std::size_t SegmentBytes = 256 * 1024;
  std::size_t JournalRecordBytes() const {
    std::vector<int> ends = JournalRecordEnds();
    if (ends.empty()) return 0;
    return static_cast<std::size_t>(ends.back()) - (JournalSegments().rbegin()->second + 16);
  }
  // Segments with a header and at least one record.
  int JournalSegmentsInUse() const {
    const std::string bytes = JournalBytes();
    int used = 0;
    for (const auto& [generation, at] : JournalSegments(bytes)) used += U32(bytes, at + 16) != 0;
    return used;
  }

  void ExpectReplayedResizedAndInUse(const std::map<std::string, std::string>& expected);

  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> out;
    std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}(-\d+)?)");
    for (const auto& entry : fs::directory_iterator(file_.parent_path()))
      if (std::regex_match(entry.path().filename().string(), name)) out.push_back(entry.path());
    return out;
  }

  fs::path dir_;
  fs::path file_;
};

struct RoundTripCase {
  std::string key;
  Stored value;
};

const std::vector<RoundTripCase>& RoundTripCases() {
  static const std::vector<RoundTripCase> cases = {
      {"Int_zero", 0},
      {"Int_negative", -42},
      {"Int_max", std::numeric_limits<int>::max()},
      {"Int_min", std::numeric_limits<int>::min()},
      {"Float_fraction", 0.1f},
      {"Float_negative_zero", -0.0f},
      {"Float_large", -3.4e38f},
      {"Float_tiny", std::numeric_limits<float>::denorm_min()},
      {"Float_infinity", std::numeric_limits<float>::infinity()},
      {"Float_nan", std::numeric_limits<float>::quiet_NaN()},
      {"String_empty", std::string()},
      {"String_decimal", std::string("1.5E+20")},
      {"String_utf8", std::string("Kanone \xe2\x80\x94 \xe6\x9e\xaa")},
      {"String_embedded_nul", std::string("a\0b", 3)},
      {"String_sql", std::string("x'); DELETE FROM prefs; --")},
      {"String_long", std::string(100000, 'g')},
      {"Key with spaces, 'quotes' and \xc3\xa9", 7},
      {std::string("key\0nul", 7), 8},
      {"", std::string("an empty key is a key too")},
  };
  return cases;
}

TEST_F(PrefsTest, EveryTypeReadsBackAfterAReopen) {
  const auto& cases = RoundTripCases();
  {
    Prefs prefs(file_);
    for (const auto& c : cases) Set(prefs, c.key, c.value);
    for (const auto& c : cases) ExpectReads(prefs, c.key, c.value);
  }
  Prefs reopened(file_);
  for (const auto& c : cases) ExpectReads(reopened, c.key, c.value);
  EXPECT_EQ(reopened.Keys().size(), cases.size());
}

TEST_F(PrefsTest, ASetReplacesTheKeyWhateverItsFormerType) {
  {
    Prefs prefs(file_);
    prefs.SetInt("Item_gold", 5);
    prefs.SetString("Item_gold", "5000");
    prefs.SetFloat("Volume", 0.5f);
    prefs.SetInt("Volume", 1);
  }
  Prefs reopened(file_);
  ExpectReads(reopened, "Item_gold", std::string("5000"));
  ExpectReads(reopened, "Volume", 1);
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"Item_gold", "Volume"}));
}

struct MismatchCase {
  Stored stored;
  Prefs::Type readAs;
};

TEST_F(PrefsTest, AValueReadAsAnotherTypeReadsAsTheDefault) {
  const std::vector<MismatchCase> cases = {
      {7, Prefs::Type::Float},
      {7, Prefs::Type::String},
      {2.5f, Prefs::Type::Int},
      {2.5f, Prefs::Type::String},
      {std::string("7"), Prefs::Type::Int},
      {std::string("2.5"), Prefs::Type::Float},
  };
  Prefs prefs(file_);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.readAs));
    Set(prefs, "key", c.stored);
    switch (c.readAs) {
      case Prefs::Type::Int: EXPECT_EQ(prefs.GetInt("key", -9), -9); break;
      case Prefs::Type::Float: EXPECT_EQ(prefs.GetFloat("key", -9.5f), -9.5f); break;
      case Prefs::Type::String: EXPECT_EQ(prefs.GetString("key", "fallback"), "fallback"); break;
      case Prefs::Type::None: break;
    }
    EXPECT_TRUE(prefs.HasKey("key"));
    EXPECT_EQ(prefs.TypeOf("key"), TypeOfStored(c.stored));
  }
}

TEST_F(PrefsTest, AnAbsentKeyReadsAsTheDefault) {
  Prefs prefs(file_);
  EXPECT_FALSE(prefs.HasKey("CurLevel"));
  EXPECT_EQ(prefs.TypeOf("CurLevel"), Prefs::Type::None);
  EXPECT_EQ(prefs.GetInt("CurLevel", 1), 1);
  EXPECT_EQ(prefs.GetInt("CurLevel"), 0);
  EXPECT_EQ(prefs.GetFloat("CurLevel", 2.5f), 2.5f);
  EXPECT_EQ(prefs.GetString("CurLevel"), "");
  EXPECT_EQ(prefs.GetString("CurLevel", "none"), "none");
}

TEST_F(PrefsTest, DeletionsAreKeptAcrossAReopen) {
  {
    Prefs prefs(file_);
    prefs.SetInt("ElementGrid_1", 3);
    prefs.SetString("GunBoxData", "1|2");
    prefs.SetFloat("Volume", 0.25f);
    prefs.DeleteKey("GunBoxData");
    prefs.DeleteKey("NeverSet");
    EXPECT_FALSE(prefs.HasKey("GunBoxData"));
  }
  {
    Prefs prefs(file_);
    EXPECT_FALSE(prefs.HasKey("GunBoxData"));
    EXPECT_EQ(prefs.GetString("GunBoxData", "gone"), "gone");
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"ElementGrid_1", "Volume"}));
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Keys().empty());
    prefs.SetInt("CurLevel", 2);  // the store is usable after DeleteAll
  }
  Prefs prefs(file_);
  EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"CurLevel"}));
  EXPECT_EQ(prefs.GetInt("CurLevel"), 2);
}

TEST_F(PrefsTest, KeysAreSorted) {
  Prefs prefs(file_);
  for (std::string key : {"b", "ElementGrid_10", "a", "ElementGrid_2", "ElementGrid_1"}) prefs.SetInt(key, 1);
  EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"ElementGrid_1", "ElementGrid_10", "ElementGrid_2", "a", "b"}));
}

// The web page copies the data folder to the browser's storage when this count moves.
TEST_F(PrefsTest, EverySetAndDeleteMovesTheChangeCountAndReadsDoNot) {
  Prefs prefs(file_);
  EXPECT_EQ(prefs.Changes(), 0u);
  prefs.SetInt("a", 1);
  prefs.SetFloat("b", 2.5f);
  prefs.SetString("c", "x");
  EXPECT_EQ(prefs.Changes(), 3u);
  (void)prefs.GetInt("a");
  (void)prefs.Keys();
  EXPECT_EQ(prefs.Changes(), 3u);
  prefs.DeleteKey("a");
  prefs.DeleteAll();
  EXPECT_EQ(prefs.Changes(), 5u);
}

// Each writes a damaged database at the path before the store opens it.
struct DamageCase {
  const char* name;
  void (*damage)(const fs::path& file);
  std::size_t keptAtLeast;  // rows that still read, kept in the fresh database
};

void WriteBytes(const fs::path& file, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  if (!out) out.open(file, std::ios::out | std::ios::binary);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Garbage(const fs::path& file) {
  std::mt19937 random(7);
  std::string bytes(8192, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  WriteBytes(file, bytes);
}

void DamagedPages(const fs::path& file) {
  {
    Prefs prefs(file);
    for (int i = 0; i < 2000; ++i) prefs.SetString("Key_" + std::to_string(i), std::string(50, 'v'));
  }
  ASSERT_GT(fs::file_size(file), 40000u);
  WriteBytes(file, std::string(12000, '\x5a'), 8192);  // past the header, into the rows
}

void ForeignTable(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, score REAL)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class PrefsDamageTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamageTest, ADamagedDatabaseIsMovedAsideAndAFreshOneKeepsTheRowsThatRead) {
  fs::create_directories(file_.parent_path());
  GetParam().damage(file_);
  ASSERT_TRUE(fs::exists(file_));
  const auto damagedSize = fs::file_size(file_);
  {
    testing_support::LogCapture log;
    Prefs prefs(file_);
    EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, ".corrupt-"));

    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(fs::file_size(copies[0]), damagedSize);

    const std::size_t kept = prefs.Keys().size();
    EXPECT_GE(kept, GetParam().keptAtLeast);
    if (GetParam().keptAtLeast == 0) {
      EXPECT_EQ(kept, 0u);
    }
    EXPECT_LT(kept, 2000u);  // the damaged rows are gone
    for (const std::string& key : prefs.Keys()) ASSERT_EQ(prefs.GetString(key), std::string(50, 'v')) << key;
    EXPECT_TRUE(prefs.FolderError().empty());
    EXPECT_EQ(prefs.GetInt("CurLevel", 1), 1);
    prefs.SetInt("CurLevel", 4);
    prefs.SetString("Item_gold", "1500");
  }
  testing_support::LogCapture log;
  Prefs reopened(file_);
  EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
  EXPECT_EQ(reopened.GetInt("CurLevel", 1), 4);
  EXPECT_EQ(reopened.GetString("Item_gold"), "1500");
  EXPECT_GE(reopened.Keys().size(), GetParam().keptAtLeast + 2);
  EXPECT_EQ(CorruptCopies().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, PrefsDamageTest,
                         ::testing::Values(DamageCase{"RandomBytes", Garbage, 0},
                                           DamageCase{"OverwrittenPages", DamagedPages, 1500},
                                           DamageCase{"ForeignTable", ForeignTable, 0}),
                         testing_support::CaseName{});

TEST_F(PrefsTest, ASecondDamageKeepsTheFirstCopy) {
  fs::create_directories(file_.parent_path());
  Garbage(file_);
  { Prefs prefs(file_); }
  Garbage(file_);
  { Prefs prefs(file_); }
  EXPECT_EQ(CorruptCopies().size(), 2u);
}

TEST_F(PrefsTest, AnUnusableFolderKeepsTheRunGoingInMemory) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "blocker") << "a file where the folder should be";
  testing_support::LogCapture log;
  Prefs prefs(dir_ / "blocker" / "prefs.sqlite");
  EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
  prefs.SetInt("CurLevel", 3);
  EXPECT_EQ(prefs.GetInt("CurLevel"), 3);
  EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
  EXPECT_EQ(fs::file_size(dir_ / "blocker"), 33u);  // left as it was
}

TEST_F(PrefsTest, ASecondStoreOnAnOpenFileRunsInMemoryAndLeavesTheFileAlone) {
  {
    Prefs first(file_);
    first.SetInt("CurLevel", 3);
    {
      testing_support::LogCapture log;
      Prefs second(file_);
      EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory only"));
      second.SetInt("CurLevel", 9);
      second.SetInt("Stray", 1);
      EXPECT_EQ(second.GetInt("CurLevel"), 9);
      EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
    }
    first.SetInt("MergeMaxLevel", 2);  // the owner is not disturbed
  }
  EXPECT_TRUE(CorruptCopies().empty());
  Prefs reopened(file_);
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"CurLevel", "MergeMaxLevel"}));
  EXPECT_EQ(reopened.GetInt("CurLevel"), 3);
}

// Runs `body` in a child process and returns its exit status (-1 when it did not exit).
template <typename Body>
int InChild(Body body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PrefsTest, AFullDiskLogsOneErrorAndTheGameGoesOn) {
  { Prefs(file_).SetString("GunBoxData", "1|2"); }
  int status = InChild([&] {
    // A file size limit fails every write past it, as a full disk does.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    testing_support::LogCapture log;
    Prefs prefs(file_);
    std::string big(2 * 1024 * 1024, 'x');
    prefs.SetString("GunBoxData", big);
    if (log.CountOf(LogLevel::Error) != 1) return 1;
    if (prefs.GetString("GunBoxData") != big) return 2;
    return 0;
  });
  EXPECT_EQ(status, 0) << "1: not one error logged, 2: value not kept in memory";
  Prefs reopened(file_);
  EXPECT_EQ(reopened.GetString("GunBoxData"), "1|2");
}

// Runs `body(report)` in a child process. Each `report(n)` reaches the parent, which kills the
// child at the first report for which `killAt(n)` holds. Returns every report that arrived.
template <typename Body, typename KillAt>
std::vector<int> ReportsUntilKilled(Body body, KillAt killAt) {
  int ends[2];
  if (pipe(ends) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    auto report = [&](int n) {
      if (write(ends[1], &n, sizeof n) != sizeof n) _exit(3);
    };
    body(report);
    _exit(0);
  }
  close(ends[1]);
  std::vector<int> reports;
  bool killed = false;
  int n = 0;
  while (read(ends[0], &n, sizeof n) == sizeof n) {
    reports.push_back(n);
    if (!killed && killAt(n)) {
      kill(pid, SIGKILL);
      killed = true;
    }
  }
  close(ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
  return reports;
}

// Runs `changes(prefs)` in a child process that then ends without closing the store, as a
// kill would; returns what `changes` returned (-1 when the child did not exit).
template <typename Changes>
int ChangeAndDie(const fs::path& file, Changes changes) {
  return InChild([&] {
    Prefs prefs(file);
    _exit(changes(prefs));
    return 0;
  });
}

TEST_F(PrefsTest, EverySetThatReturnedSurvivesAKill) {
  // Enough sets for the journal to be folded into the database a few times on the way, so
  // the kill lands in the journal or in a fold.
  constexpr int Sets = 30000;
  std::mt19937 random(20261222);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    fs::remove_all(file_.parent_path());
    int killAfter = std::uniform_int_distribution<int>(0, Sets - 1)(random);

    std::size_t seen = 0;
    std::vector<int> reports = ReportsUntilKilled(
        [&](auto report) {
          Prefs prefs(file_);
          for (int i = 0; i < Sets; ++i) {
            prefs.SetInt("Key_" + std::to_string(i), i * 7 + 1);
            report(i);
          }
        },
        [&](int) { return ++seen == static_cast<std::size_t>(killAfter) + 1; });
    std::set<int> returned(reports.begin(), reports.end());

    Prefs reopened(file_);
    for (int i : returned) ASSERT_EQ(reopened.GetInt("Key_" + std::to_string(i), -1), i * 7 + 1) << i;
    // Sets run in order: at most the one in flight at the kill can be there unreported.
    ASSERT_LE(reopened.Keys().size(), returned.size() + 1);
  }
}

TEST_F(PrefsTest, TheLastValueOfAKeySetManyTimesSurvivesAKill) {
  constexpr int Rounds = 40000;
  std::mt19937 random(77);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    fs::remove_all(file_.parent_path());
    int killAt = std::uniform_int_distribution<int>(0, Rounds - 1)(random);
    std::vector<int> reports = ReportsUntilKilled(
        [&](auto report) {
          Prefs prefs(file_);
          for (int i = 0; i < Rounds; ++i) {
            prefs.SetInt("CurLevel", i);
            prefs.SetString("Name", "n" + std::to_string(i));
            report(i);
          }
        },
        [&](int i) { return i == killAt; });
    ASSERT_FALSE(reports.empty());
    const int last = reports.back();

    Prefs reopened(file_);
    const int level = reopened.GetInt("CurLevel", -1);
    ASSERT_GE(level, last);
    ASSERT_LE(level, last + 1);  // the set in flight at the kill may have made it
    const std::string name = reopened.GetString("Name");
    EXPECT_TRUE(name == "n" + std::to_string(level) || name == "n" + std::to_string(level - 1)) << name;
  }
}

TEST_F(PrefsTest, ChangesSurviveAKillDuringAFold) {
  // The journal is folded into the database at close and at the next open; a kill reported
  // at the start of either lands inside it (checked: the end is never reported).
  constexpr int Keys = 8000;
  constexpr int Started = -1;
  constexpr int Finished = -2;
  for (bool atOpen : {false, true}) {
    SCOPED_TRACE(atOpen ? "at open" : "at close");
    bool landedInFold = false;
    for (int round = 0; round < 10 && !landedInFold; ++round) {
      fs::remove_all(file_.parent_path());
      auto setAll = [&](Prefs& prefs) {
        for (int i = 0; i < Keys; ++i) prefs.SetInt("Key_" + std::to_string(i), i * 7 + 1);
      };
      if (atOpen) {
        ASSERT_EQ(ChangeAndDie(file_,
                               [&](Prefs& prefs) {
                                 setAll(prefs);
                                 return 0;
                               }),
                  0);
      }
      std::vector<int> reports = ReportsUntilKilled(
          [&](auto report) {
            if (atOpen) {
              report(Started);
              Prefs prefs(file_);
            } else {
              Prefs prefs(file_);
              setAll(prefs);
              report(Started);
            }
            report(Finished);
          },
          [&](int n) { return n == Started; });
      landedInFold = reports.back() != Finished;

      Prefs reopened(file_);
      ASSERT_EQ(reopened.Keys().size(), static_cast<std::size_t>(Keys));
      for (int i = 0; i < Keys; ++i) ASSERT_EQ(reopened.GetInt("Key_" + std::to_string(i)), i * 7 + 1) << i;
    }
    EXPECT_TRUE(landedInFold) << "no kill landed inside the fold";
  }
}

TEST_F(PrefsTest, EveryTypeReadsBackFromTheJournalAfterAKill) {
  const auto& cases = RoundTripCases();
  ASSERT_EQ(ChangeAndDie(file_,
                         [&](Prefs& prefs) {
                           for (const auto& c : cases) Set(prefs, c.key, c.value);
                           prefs.SetInt("Doomed", 1);
                           prefs.DeleteKey("Doomed");
                           return 0;
                         }),
            0);
  ASSERT_GT(JournalRecordBytes(), 100000u);  // the changes are in the journal only

  testing_support::LogCapture log;
  {
    Prefs reopened(file_);
    for (const auto& c : cases) ExpectReads(reopened, c.key, c.value);
    EXPECT_FALSE(reopened.HasKey("Doomed"));
    EXPECT_EQ(reopened.Keys().size(), cases.size());
    EXPECT_EQ(JournalRecordBytes(), 0u);  // replayed into the database
  }
  EXPECT_EQ(log.CountOf(LogLevel::Warning) + log.CountOf(LogLevel::Error), 0u);
  Prefs again(file_);
  for (const auto& c : cases) ExpectReads(again, c.key, c.value);
}

TEST_F(PrefsTest, ADeleteAllInTheJournalAlsoClearsTheDatabase) {
  {
    Prefs prefs(file_);
    prefs.SetInt("ElementGrid_1", 3);
    prefs.SetString("GunBoxData", "1|2");
  }
  ASSERT_EQ(ChangeAndDie(file_,
                         [](Prefs& prefs) {
                           prefs.SetInt("Stray", 1);
                           prefs.DeleteAll();
                           prefs.SetInt("CurLevel", 2);
                           return 0;
                         }),
            0);
  Prefs reopened(file_);
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"CurLevel"}));
  EXPECT_EQ(reopened.GetInt("CurLevel"), 2);
}

// Each damages a journal of ten records; `ends[i]` is the offset where record i ends.
struct TailDamageCase {
  const char* name;
  void (*damage)(const fs::path& journal, const std::vector<int>& ends);
  std::set<int> lost;  // the damaged records; every other one reads back
};

void FlipByte(const fs::path& file, std::streamoff at) {
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  io.seekg(at);
  char c = 0;
  io.get(c);
  io.seekp(at);
  io.put(static_cast<char>(c ^ 0x40));
}

void PrintTo(const TailDamageCase& c, std::ostream* out) { *out << c.name; }

class PrefsJournalTailTest : public PrefsTest, public ::testing::WithParamInterface<TailDamageCase> {};

TEST_P(PrefsJournalTailTest, ADamagedJournalLosesOnlyTheDamagedRecords) {
  constexpr int Records = 10;
  ASSERT_EQ(ChangeAndDie(file_,
                         [&](Prefs& prefs) {
                           for (int i = 0; i < Records; ++i) prefs.SetInt("Key_" + std::to_string(i), i * 7 + 1);
                           return 0;  // without closing: the records stay in the journal
                         }),
            0);
  std::vector<int> ends = JournalRecordEnds();
  ASSERT_EQ(ends.size(), static_cast<std::size_t>(Records));
  GetParam().damage(JournalFile(), ends);
  const std::set<int>& lost = GetParam().lost;

  // The store that finds the damage is killed too: its own changes must not be stuck behind
  // the damaged bytes.
  {
    testing_support::LogCapture log;
    int status = ChangeAndDie(file_, [&](Prefs& prefs) {
      if (log.CountOf(LogLevel::Warning) != 1 || !log.Contains(LogLevel::Warning, "journal")) return 1;
      if (log.CountOf(LogLevel::Error) != 0) return 2;
      prefs.SetInt("After", 5);
      return 0;
    });
    ASSERT_EQ(status, 0) << "1: not one warning about the journal, 2: an error";
  }
  // The damaged journal is kept beside the store before it is cleared.
  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(file_.parent_path()))
    if (entry.path().filename().string().starts_with("prefs.sqlite.journal.corrupt-")) copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_GT(fs::file_size(copies[0]), static_cast<std::uintmax_t>(ends[0]));

  testing_support::LogCapture log;
  Prefs reopened(file_);
  EXPECT_EQ(log.CountOf(LogLevel::Warning), 0u);
  EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
  for (int i = 0; i < Records; ++i) {
    SCOPED_TRACE(i);
    if (lost.count(i) == 0) {
      EXPECT_EQ(reopened.GetInt("Key_" + std::to_string(i), -1), i * 7 + 1);
    } else {
      EXPECT_FALSE(reopened.HasKey("Key_" + std::to_string(i)));
    }
  }
  EXPECT_EQ(reopened.GetInt("After"), 5);
  EXPECT_EQ(reopened.Keys().size(), static_cast<std::size_t>(Records) - lost.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PrefsJournalTailTest,
    ::testing::Values(
        TailDamageCase{"CutInsideTheLastRecord",
                       [](const fs::path& j, const std::vector<int>& ends) { fs::resize_file(j, ends[9] - 3); },
                       {9}},
        TailDamageCase{"CutInsideASizeField",
                       [](const fs::path& j, const std::vector<int>& ends) { fs::resize_file(j, ends[5] + 2); },
                       {6, 7, 8, 9}},
        TailDamageCase{"FlippedByteInAValue",
                       [](const fs::path& j, const std::vector<int>& ends) { FlipByte(j, ends[6] - 5); },
                       {6}},
        TailDamageCase{"FlippedByteInASizeField",
                       [](const fs::path& j, const std::vector<int>& ends) { FlipByte(j, ends[3]); },
                       {4}},
        TailDamageCase{
            "ZeroedInsideTheLastRecord",
            [](const fs::path& j, const std::vector<int>& ends) { WriteBytes(j, std::string(3, '\0'), ends[9] - 3); },
            {9}},
        TailDamageCase{"GarbageAfterTheLastRecord",
                       [](const fs::path& j, const std::vector<int>& ends) { WriteBytes(j, "\x07garbage", ends[9]); },
                       {}}),
    testing_support::CaseName{});

TEST_F(PrefsTest, RecordsLeftBehindTheCleanEndAreNeverReplayed) {
  // As a kill while a fold was zeroing the journal leaves it: the first size zeroed, sound
  // records behind it. A later record of the same length must not make them readable again.
  ASSERT_EQ(ChangeAndDie(file_,
                         [](Prefs& prefs) {
                           for (int i = 0; i < 10; ++i) prefs.SetInt("Key_" + std::to_string(i), i);
                           return 0;
                         }),
            0);
  std::vector<int> ends = JournalRecordEnds();
  ASSERT_EQ(ends.size(), 10u);
  WriteBytes(JournalFile(), std::string(static_cast<std::size_t>(ends[0]), '\0'));
  {
    testing_support::LogCapture log;
    int status = ChangeAndDie(file_, [&](Prefs& prefs) {
      if (log.CountOf(LogLevel::Warning) + log.CountOf(LogLevel::Error) != 0) return 1;
      if (!prefs.Keys().empty()) return 2;
      prefs.SetInt("Key_0", 100);  // the same size as the zeroed record
      return 0;
    });
    ASSERT_EQ(status, 0) << "1: a warning or error, 2: records behind the clean end replayed";
  }
  Prefs reopened(file_);
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"Key_0"}));
  EXPECT_EQ(reopened.GetInt("Key_0"), 100);
}

constexpr std::size_t JournalCapacity = 16 * 256 * 1024;  // the size the store keeps its journal at

// A record too big for the journal's room: the journal holds `filler` bytes of records first.
struct BigRecordCase {
  const char* name;
  std::size_t filler;
  std::size_t big;
};

void PrintTo(const BigRecordCase& c, std::ostream* out) { *out << c.name; }

class PrefsBigRecordTest : public PrefsTest, public ::testing::WithParamInterface<BigRecordCase> {};

TEST_P(PrefsBigRecordTest, ARecordThatDoesNotFitIsSavedWithEveryEarlierChange) {
  const BigRecordCase& c = GetParam();
  const std::string big(c.big, 'b');
  testing_support::LogCapture log;
  ASSERT_EQ(ChangeAndDie(file_,
                         [&](Prefs& prefs) {
                           prefs.SetString("GunBoxData", "old");  // in the journal, then replaced
                           prefs.SetInt("CurLevel", 3);
                           prefs.SetString("Filler", std::string(c.filler, 'f'));
                           prefs.SetString("GunBoxData", big);
                           prefs.SetInt("After", 4);
                           return log.CountOf(LogLevel::Warning) + log.CountOf(LogLevel::Error) == 0 ? 0 : 1;
                         }),
            0)
      << "a warning or error while setting";
  // Only the change after the big one is left in the journal: the rest is in the database.
  EXPECT_GT(JournalRecordBytes(), 0u);
  EXPECT_LT(JournalRecordBytes(), 100u);

  Prefs reopened(file_);
  EXPECT_EQ(log.CountOf(LogLevel::Warning) + log.CountOf(LogLevel::Error), 0u);
  EXPECT_TRUE(reopened.GetString("GunBoxData") == big) << "GunBoxData is not the big value";
  EXPECT_EQ(reopened.GetInt("CurLevel"), 3);
  EXPECT_EQ(reopened.GetInt("After"), 4);
  EXPECT_EQ(reopened.GetString("Filler"), std::string(c.filler, 'f'));
}

INSTANTIATE_TEST_SUITE_P(Big, PrefsBigRecordTest,
                         ::testing::Values(BigRecordCase{"BiggerThanTheRoomLeft", 200 * 1024, 400 * 1024},
                                           BigRecordCase{"BiggerThanTheWholeJournal", 0, JournalCapacity + 100 * 1024}),
                         testing_support::CaseName{});

std::string U32Bytes(std::uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// A string record as the journal frames it: size, change 3, key size, key, value, CRC-32.
std::string StringRecord(const std::string& key, const std::string& value) {
  std::string record = U32Bytes(static_cast<std::uint32_t>(5 + key.size() + value.size())) + '\x03' +
                       U32Bytes(static_cast<std::uint32_t>(key.size())) + key + value;
  return record + U32Bytes(Crc32(record));
}

// A segment's header as the journal writes it: magic word, CRC-32 of the generation, generation.
std::string SegmentHeader(std::uint64_t generation) {
  const std::string bytes =
      U32Bytes(static_cast<std::uint32_t>(generation)) + U32Bytes(static_cast<std::uint32_t>(generation >> 32));
  return U32Bytes(0x324A5A4Du) + U32Bytes(Crc32(bytes)) + bytes;
}

// A journal file of a size other than the store's: `zeros` zero bytes follow the records.
struct JournalSizeCase {
  const char* name;
  std::size_t longValue;  // the size of one of the values
  std::size_t zeros;
};

void PrintTo(const JournalSizeCase& c, std::ostream* out) { *out << c.name; }

// A launch over a journal left by another size or build: no warning, every expected value
// read back, the file at the ring's size and in use; a set after it survives a kill and a
// relaunch reads exactly the expected keys and that set.
void PrefsTest::ExpectReplayedResizedAndInUse(const std::map<std::string, std::string>& expected) {
  testing_support::LogCapture log;
  int status = ChangeAndDie(file_, [&](Prefs& prefs) {
    if (log.CountOf(LogLevel::Warning) + log.CountOf(LogLevel::Error) != 0) return 1;
    for (const auto& [key, value] : expected)
      if (prefs.GetString(key) != value) return 2;
    if (fs::file_size(JournalFile()) != JournalCapacity) return 3;
    prefs.SetString("After", "journal");
    return 0;
  });
  ASSERT_EQ(status, 0) << "1: a warning or error, 2: a value not read back (in order), 3: not resized";
  EXPECT_GT(JournalRecordBytes(), 0u);  // the journal is in use in its new size

  Prefs reopened(file_);
  EXPECT_EQ(log.CountOf(LogLevel::Warning) + log.CountOf(LogLevel::Error), 0u);
  for (const auto& [key, value] : expected) EXPECT_EQ(reopened.GetString(key), value) << key;
  EXPECT_EQ(reopened.GetString("After"), "journal");
  EXPECT_EQ(reopened.Keys().size(), expected.size() + 1);
}

class PrefsJournalSizeTest : public PrefsTest, public ::testing::WithParamInterface<JournalSizeCase> {};

TEST_P(PrefsJournalSizeTest, AJournalOfAnotherSizeIsReplayedAndResized) {
  const JournalSizeCase& c = GetParam();
  { Prefs(file_).SetString("Untouched", "db"); }
  const std::map<std::string, std::string> expected = {
      {"GunBoxData", std::string(c.longValue, 'g')}, {"Item_gold", "1500"}, {"Untouched", "db"}};
  std::string journal = StringRecord("Item_gold", "10") + StringRecord("GunBoxData", expected.at("GunBoxData")) +
                        StringRecord("Item_gold", "1500");
  journal.append(c.zeros, '\0');
  fs::resize_file(JournalFile(), 0);
  WriteBytes(JournalFile(), journal);

  ExpectReplayedResizedAndInUse(expected);
}

INSTANTIATE_TEST_SUITE_P(Size, PrefsJournalSizeTest,
                         ::testing::Values(JournalSizeCase{"RecordsOnly", 100, 0},
                                           JournalSizeCase{"ShortZeroFilled", 100, 1000},
                                           JournalSizeCase{"LongZeroFilled", 100, JournalCapacity + 4096},
                                           JournalSizeCase{"RecordsPastTheCapacity", JournalCapacity + 100 * 1024, 0}),
                         testing_support::CaseName{});

TEST_F(PrefsTest, ATwoHalfJournalOfEarlierBuildsIsReplayedOldestFirstAndGrown) {
  { Prefs(file_).SetString("Untouched", "db"); }
  // As builds before the ring of segments left it when killed: a file of two 256 KB halves,
  // here the second one the older, both holding changes not yet in the database.
  const std::string older = SegmentHeader(41) + StringRecord("Item_gold", "10") + StringRecord("GunBoxData", "1|2") +
                            StringRecord("CurLevel", "3");
  const std::string newer = SegmentHeader(42) + StringRecord("Item_gold", "1500") + StringRecord("CurLevel", "4");
  std::string journal(2 * SegmentBytes, '\0');
  journal.replace(0, newer.size(), newer);
  journal.replace(SegmentBytes, older.size(), older);
  fs::resize_file(JournalFile(), 0);
  WriteBytes(JournalFile(), journal);
  const std::map<std::string, std::string> expected = {
      {"Item_gold", "1500"}, {"GunBoxData", "1|2"}, {"CurLevel", "4"}, {"Untouched", "db"}};

  ExpectReplayedResizedAndInUse(expected);
  EXPECT_GT(JournalSegments().rbegin()->first, 42u);  // at a generation after the old file's
}

TEST_F(PrefsTest, SetsThatRanOnThroughTheRingWhileAFoldWentOnSurviveAKill) {
  // Many keys make each fold slow and long values fill segments fast, so the sets run on
  // through several segments while a fold is in its transaction and sync; the kill lands there.
  constexpr int Keys = 8000;
  constexpr int Sets = 60000;
  auto valueOf = [](int i) { return std::to_string(i) + std::string(400, 'v'); };
  auto keyOf = [](int i) { return "Key_" + std::to_string(i % Keys); };
  std::mt19937 random(20261224);
  bool landed = false;
  for (int round = 0; round < 6 && !landed; ++round) {
    SCOPED_TRACE(round);
    fs::remove_all(file_.parent_path());
    const int killAt = std::uniform_int_distribution<int>(2 * Keys, Sets - 1)(random);
    std::vector<int> reports = ReportsUntilKilled(
        [&](auto report) {
          Prefs prefs(file_);
          for (int i = 0; i < Sets; ++i) {
            prefs.SetString(keyOf(i), valueOf(i));
            report(i);
          }
        },
        [&](int n) { return n == killAt; });
    ASSERT_FALSE(reports.empty());
    const int last = reports.back();
    landed = JournalSegmentsInUse() >= 3;

    Prefs reopened(file_);
    ASSERT_EQ(reopened.Keys().size(), static_cast<std::size_t>(Keys));
    for (int k = 0; k < Keys; ++k) {
      // The key's last set that returned, or the one in flight at the kill after it.
      const int returned = last - (last - k) % Keys;
      const std::string got = reopened.GetString(keyOf(k));
      ASSERT_TRUE(got == valueOf(returned) || (returned + Keys == last + 1 && got == valueOf(last + 1)))
          << "Key_" << k << " reads " << got.substr(0, 12) << ", the last set that returned was " << returned;
    }
  }
  EXPECT_TRUE(landed) << "no kill landed while three or more segments held records";
}

// Change `i` of a long run over 300 keys: mostly 200-byte strings, some deletions, one DeleteAll.
template <typename Sink>
void LongRunChange(int i, Sink& sink) {
  std::string key = "Item_" + std::to_string(i % 300);
  if (i == 12345) {
    sink.DeleteAll();
  } else if (i % 7 == 0) {
    sink.DeleteKey(key);
  } else {
    sink.SetString(key, std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(i));
  }
}

struct ExpectedPrefs {
  std::map<std::string, std::string> values;
  void DeleteAll() { values.clear(); }
  void DeleteKey(const std::string& key) { values.erase(key); }
  void SetString(const std::string& key, const std::string& value) { values[key] = value; }
};

TEST_F(PrefsTest, TheJournalIsFoldedWhileRunningAndStaysSmall) {
  constexpr int Changes = 20000;  // about 4.5 MB of journal records
  ASSERT_EQ(ChangeAndDie(file_,
                         [](Prefs& prefs) {
                           for (int i = 0; i < Changes; ++i) LongRunChange(i, prefs);
                           return 0;
                         }),
            0);
  EXPECT_EQ(fs::file_size(JournalFile()), JournalCapacity);  // the changes outgrew it: it never grows

  ExpectedPrefs expected;
  for (int i = 0; i < Changes; ++i) LongRunChange(i, expected);
  Prefs reopened(file_);
  std::vector<std::string> keys;
  for (const auto& [key, value] : expected.values) {
    keys.push_back(key);
    ASSERT_EQ(reopened.GetString(key), value) << key;
  }
  EXPECT_EQ(reopened.Keys(), keys);
}

// Each makes the journal unusable for the child that then changes ten keys.
struct BrokenJournalCase {
  const char* name;
  void (*breakJournal)(const fs::path& journal);
  rlim_t fileSizeLimit;  // 0: none
  std::size_t errorsAtReopen;
};

void PrintTo(const BrokenJournalCase& c, std::ostream* out) { *out << c.name; }

class PrefsBrokenJournalTest : public PrefsTest, public ::testing::WithParamInterface<BrokenJournalCase> {};

TEST_P(PrefsBrokenJournalTest, AJournalThatCannotBeWrittenFallsBackToTheDatabaseWithOneError) {
  const BrokenJournalCase& c = GetParam();
  fs::create_directories(file_.parent_path());
  c.breakJournal(JournalFile());
  constexpr int Keys = 10;
  int status = InChild([&] {
    if (c.fileSizeLimit > 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{c.fileSizeLimit, c.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    testing_support::LogCapture log;
    Prefs prefs(file_);
    // Journalled changes until the journal fails (at once when it cannot be opened).
    for (int i = 0; i < 100000 && log.CountOf(LogLevel::Error) == 0; ++i)
      prefs.SetInt("Key_" + std::to_string(i % Keys), i);
    if (log.CountOf(LogLevel::Error) != 1) return 1;
    if (!log.Contains(LogLevel::Error, "journal")) return 2;
    // From here on written to the database directly; the journal must not override them.
    for (int k = 0; k < Keys; ++k) prefs.SetInt("Key_" + std::to_string(k), -1 - k);
    if (log.CountOf(LogLevel::Error) != 1) return 3;
    _exit(0);  // killed, not closed
    return 0;
  });
  ASSERT_EQ(status, 0) << "1: not one error, 2: the error does not name the journal, 3: more errors";
  if (fs::is_regular_file(JournalFile())) {
    EXPECT_EQ(fs::file_size(JournalFile()), 0u);  // folded when it failed
  }

  testing_support::LogCapture log;
  Prefs reopened(file_);
  EXPECT_EQ(log.CountOf(LogLevel::Error), c.errorsAtReopen);
  EXPECT_EQ(log.CountOf(LogLevel::Warning), 0u);
  for (int k = 0; k < Keys; ++k) EXPECT_EQ(reopened.GetInt("Key_" + std::to_string(k)), -1 - k) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Broken, PrefsBrokenJournalTest,
    ::testing::Values(BrokenJournalCase{"AFolderInItsPlace", [](const fs::path& j) { fs::create_directories(j); }, 0,
                                        1},
                      BrokenJournalCase{"AWriteFailsMidRun", [](const fs::path&) {}, 96 * 1024, 0}),
    testing_support::CaseName{});

TEST_F(PrefsTest, AStoreThatCommitsEachChangeItselfKeepsItsWalSmall) {
  // Without a journal every change is a commit into the database (so it is on the web, whose
  // page copies the whole WAL into the browser's storage whenever it changed).
  fs::create_directories(JournalFile());
  testing_support::LogCapture log;
  {
    Prefs prefs(file_);
    ASSERT_TRUE(log.Contains(LogLevel::Error, "journal"));
    for (int i = 1; i <= 600; ++i) prefs.SetInt("Key_" + std::to_string(i % 40), i);
    fs::path wal = file_;
    wal += "-wal";
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_LE(fs::file_size(wal), 128u * 1024u);  // 600 commits of a page each by default
  }
  Prefs reopened(file_);
  EXPECT_EQ(reopened.Keys().size(), 40u);
  EXPECT_EQ(reopened.GetInt("Key_7"), 567);
  EXPECT_EQ(reopened.GetInt("Key_0"), 600);
}

}  // namespace
