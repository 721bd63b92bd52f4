// The store and the folder it lives in: a folder or file it may not write, a second copy of the
// game on the same folder, and the database's WAL after a kill. Each leaves the player's
// progress where it was and says what is wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/prefs.h"
#include "support/case_name.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/without_override.h"

namespace {

namespace fs = std::filesystem;
using platform::LogLevel;
using platform::Prefs;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrefsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = temp_.Path() / "data";
    file_ = folder_ / "prefs.sqlite";
    Prefs prefs(file_);
    prefs.SetInt("CurLevel", 4);
    prefs.SetString("Item_gold", "1500");
  }

  fs::path Journal() const { return fs::path(file_.string() + ".journal"); }

  std::size_t FilesBesideTheStore() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++n;
    return n;
  }

  void ExpectProgressKept() {
    testing_support::LogCapture log;
    Prefs reopened(file_);
    EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
    EXPECT_TRUE(reopened.FolderError().empty());
    EXPECT_EQ(reopened.GetInt("CurLevel"), 4);
    EXPECT_EQ(reopened.GetString("Item_gold"), "1500");
  }

  testing_support::TempDir temp_;
  fs::path folder_;
  fs::path file_;
};

// Permission bits the same for owner and others, so the case holds for a developer who owns
// the files and for root dropped to "nobody".
struct ReadOnlyCase {
  const char* name;
  fs::perms folder;
  fs::perms database;
  fs::perms journal;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

class PrefsReadOnlyTest : public PrefsFolderTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(PrefsReadOnlyTest, AFolderThatCannotBeWrittenIsReportedAndTheSoundFileStaysWhereItIs) {
  const ReadOnlyCase& c = GetParam();
  const std::string before = ReadFile(file_);
  const std::size_t files = FilesBesideTheStore();
  constexpr auto ReadAll = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  constexpr auto Everyone = fs::perms::all;
  fs::permissions(temp_.Path(), ReadAll | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec |
                                    fs::perms::owner_write);
  fs::permissions(file_, c.database);
  fs::permissions(Journal(), c.journal);
  fs::permissions(folder_, c.folder);

  const int status = testing_support::WithoutOverride([&] {
    testing_support::LogCapture log;
    Prefs prefs(file_);
    if (prefs.FolderError().find(folder_.string()) == std::string::npos) return 1;
    if (log.CountOf(LogLevel::Error) != 1) return 2;
    prefs.SetInt("CurLevel", 9);  // held in memory for the rest of the run
    if (prefs.GetInt("CurLevel") != 9) return 3;
    return 0;
  });
  fs::permissions(folder_, Everyone);
  fs::permissions(file_, Everyone);
  fs::permissions(Journal(), Everyone);
  ASSERT_EQ(status, 0) << "1: no folder error naming the folder, 2: not one error logged, 3: the set was not held";

  EXPECT_EQ(FilesBesideTheStore(), files) << "a file was moved aside or made";
  EXPECT_TRUE(ReadFile(file_) == before) << "the database changed";
  ExpectProgressKept();
}

constexpr auto ReadExec = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr auto ReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto ReadWrite = ReadOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

INSTANTIATE_TEST_SUITE_P(Permissions, PrefsReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyDatabase", fs::perms::all, ReadOnly, ReadWrite},
                                           ReadOnlyCase{"ReadOnlyJournal", fs::perms::all, ReadWrite, ReadOnly},
                                           ReadOnlyCase{"ReadOnlyFolder", ReadExec, ReadWrite, ReadWrite}),
                         testing_support::CaseName{});

TEST_F(PrefsFolderTest, ASecondStoreOnTheFolderSaysAnotherCopyHoldsIt) {
  Prefs first(file_);
  testing_support::LogCapture log;
  Prefs second(file_);
  EXPECT_NE(second.FolderError().find(folder_.string()), std::string::npos) << second.FolderError();
  EXPECT_NE(second.FolderError().find("another copy"), std::string::npos) << second.FolderError();
  EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
  EXPECT_TRUE(first.FolderError().empty());
}

TEST_F(PrefsFolderTest, ADataFolderThatIsAFileIsAFolderError) {
  testing_support::LogCapture log;
  Prefs prefs(file_ / "prefs.sqlite");  // the store itself where a folder should be
  EXPECT_NE(prefs.FolderError().find(file_.string()), std::string::npos) << prefs.FolderError();
  EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
  ExpectProgressKept();
}

TEST_F(PrefsFolderTest, ADamagedWalAfterAKillLosesNoFoldedChange) {
  // A kill right after a fold: the journal is empty, so the database file alone must hold the
  // changes; the WAL it leaves may be damaged or gone by the next start.
  pid_t pid = fork();
  if (pid == 0) {
    Prefs prefs(file_);
    for (int i = 0; i < 50; ++i) prefs.SetInt("Key_" + std::to_string(i), i + 100);
    prefs.Flush();
    _exit(0);  // killed: nothing closes the database
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const fs::path wal = file_.string() + "-wal";
  if (fs::exists(wal) && fs::file_size(wal) > 32) {
    std::fstream io(wal, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(32);  // the first frame's header: the log no longer checks from there on
    io.write("damaged!", 8);
  }
  testing_support::LogCapture log;
  Prefs reopened(file_);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(reopened.GetInt("Key_" + std::to_string(i)), i + 100) << i;
  EXPECT_EQ(reopened.GetInt("CurLevel"), 4);
}

}  // namespace
