#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <ostream>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <variant>
#include <vector>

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

TEST_F(PrefsTest, EveryTypeReadsBackAfterAReopen) {
  const std::vector<RoundTripCase> cases = {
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
      {7, Prefs::Type::Float},           {7, Prefs::Type::String},
      {2.5f, Prefs::Type::Int},          {2.5f, Prefs::Type::String},
      {std::string("7"), Prefs::Type::Int}, {std::string("2.5"), Prefs::Type::Float},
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
  EXPECT_EQ(prefs.Keys(),
            (std::vector<std::string>{"ElementGrid_1", "ElementGrid_10", "ElementGrid_2", "a", "b"}));
}

// Each writes a damaged database at the path before the store opens it.
struct DamageCase {
  const char* name;
  void (*damage)(const fs::path& file);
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

TEST_P(PrefsDamageTest, ADamagedDatabaseIsMovedAsideAndAFreshOneUsed) {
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

    EXPECT_TRUE(prefs.Keys().empty());
    EXPECT_EQ(prefs.GetInt("CurLevel", 1), 1);
    prefs.SetInt("CurLevel", 4);
    prefs.SetString("Item_gold", "1500");
  }
  testing_support::LogCapture log;
  Prefs reopened(file_);
  EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
  EXPECT_EQ(reopened.GetInt("CurLevel", 1), 4);
  EXPECT_EQ(reopened.GetString("Item_gold"), "1500");
  EXPECT_EQ(CorruptCopies().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, PrefsDamageTest,
                         ::testing::Values(DamageCase{"RandomBytes", Garbage},
                                           DamageCase{"OverwrittenPages", DamagedPages},
                                           DamageCase{"ForeignTable", ForeignTable}),
                         [](const auto& info) { return std::string(info.param.name); });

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

TEST_F(PrefsTest, EverySetThatReturnedSurvivesAKill) {
  constexpr int Sets = 1000;
  std::mt19937 random(20261222);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    fs::remove_all(file_.parent_path());
    int killAfter = std::uniform_int_distribution<int>(0, Sets - 1)(random);

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(pipeEnds[0]);
      Prefs prefs(file_);
      for (int i = 0; i < Sets; ++i) {
        prefs.SetInt("Key_" + std::to_string(i), i * 7 + 1);
        if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
      _exit(0);
    }
    close(pipeEnds[1]);

    std::set<int> returned;
    int index = 0;
    while (read(pipeEnds[0], &index, sizeof index) == sizeof index) {
      returned.insert(index);
      if (static_cast<int>(returned.size()) == killAfter + 1) kill(pid, SIGKILL);
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

    Prefs reopened(file_);
    for (int i : returned) ASSERT_EQ(reopened.GetInt("Key_" + std::to_string(i), -1), i * 7 + 1) << i;
    // Sets run in order: at most the one in flight at the kill can be there unreported.
    ASSERT_LE(reopened.Keys().size(), returned.size() + 1);
  }
}

}  // namespace
