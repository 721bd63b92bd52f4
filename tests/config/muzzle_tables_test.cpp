// The table tool as the build runs it: a separate program, by its exit status and output.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "config/table_catalog.h"
#include "platform/resources.h"

namespace {

namespace fs = std::filesystem;

// The bytes come back as stored, since binary mode changes no line ends; the byte-for-byte
// comparisons below rest on that. A file that cannot be opened reads as an empty string and not as
// a failure.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The temporary stream is destroyed at the end of the statement, so the text is flushed and the
// file closed before a following Tool call opens it. An existing file is replaced.
void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// One finished run. status is the exit code, or -1 when the shell did not exit normally.
struct ToolRun {
  int status;
  std::string out, err;
};

// Each test works in a temporary folder named after the process id, so test processes running side
// by side do not share files. Tests within one process use the same name in turn, which works
// because TearDown removes the folder with all its contents.
class MuzzleTables : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("muzzle_tables_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the tool through the shell and waits for it. args is pasted in unquoted, so paths in it
  // must hold no spaces or shell characters. Each run overwrites the same two capture files, which
  // is why their text is copied into the result before returning.
  ToolRun Tool(const std::string& args) {
    std::string command = std::string(MUZZLE_TABLES_BINARY) + " " + args + " >" + (dir_ / "out").string() + " 2>" +
                          (dir_ / "err").string();
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, so it has to be unpacked. The -1
    // matches neither 0 nor 2, the two statuses the tests expect.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(dir_ / "out"), ReadAll(dir_ / "err")};
  }
  fs::path Path(const std::string& name) const { return dir_ / name; }

  fs::path dir_;
};

// These files lie in the source tree, so the tests just read them and direct output to dir_.
fs::path SourceCsv(std::string_view table) {
  return fs::path(MUZZLE_TEST_SOURCE_DIR) / "data" / "tables" / (std::string(table) + ".csv");
}

// Checks both directions for each table: built bytes to CSV, then that CSV back to bytes. The
// ASSERT lines end the test at the first table whose file is missing or whose run fails, while a
// difference in content is reported and the loop goes on.
TEST_F(MuzzleTables, EveryShippedTableRoundTripsThroughBytes) {
  platform::Resources resources;
  for (const auto& table : config::AllTables()) {
    std::string name(table.name);
    auto built = resources.Find("Pack/ExcelData/" + name);
    ASSERT_TRUE(built) << name;
    ToolRun dump = Tool("dump " + name + " " + built->string());
    ASSERT_EQ(dump.status, 0) << name << dump.err;
    // Compared as text, so a CSV in the source tree must be written just as dump writes it, with
    // the same quoting, line ends and column order.
    EXPECT_EQ(dump.out, ReadAll(SourceCsv(name))) << name;
    WriteAll(Path(name + ".csv"), dump.out);
    // The build starts from the dumped text, not from the source CSV, so anything dump loses shows
    // up as a difference in the bytes.
    ToolRun build = Tool("build " + name + " " + Path(name + ".csv").string() + " " + Path(name + ".bytes").string());
    ASSERT_EQ(build.status, 0) << name << build.err;
    EXPECT_EQ(ReadAll(Path(name + ".bytes")), ReadAll(*built)) << name;
  }
}

TEST_F(MuzzleTables, SchemaListsTheColumnsInFileOrder) {
  ToolRun run = Tool("schema Task_Item");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ID int\ndescribe string\ntype int\nlimit int\nrewards string\n");
  // An amount column is a string in the table, and the schema adds that its text must be a decimal
  // number.
  EXPECT_NE(Tool("schema Shop_Gun").out.find("secGold string (decimal number)\n"), std::string::npos);
}

// The header decides which cell goes to which column. Here describe comes last in the source, yet
// the dump puts it second, in the table's own order.
TEST_F(MuzzleTables, ColumnsMayComeInAnyOrder) {
  // Without the C++ escapes the last cell is "pass, then ""win""", which stands for: pass, then
  // "win". The comma and the quotes force dump to quote it again. rewards is a string column, so
  // 1.500 must keep its zeros.
  WriteAll(Path("a.csv"), "ID,type,limit,rewards,describe\n1,1,3,1.500,\"pass, then \"\"win\"\"\"\n");
  ASSERT_EQ(Tool("build Task_Item " + Path("a.csv").string() + " " + Path("a.bytes").string()).status, 0);
  ToolRun dump = Tool("dump Task_Item " + Path("a.bytes").string());
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.out, "ID,describe,type,limit,rewards\n1,\"pass, then \"\"win\"\"\",1,3,1.500\n");
}

TEST_F(MuzzleTables, BadSourcesFailNamingFileLineAndColumnAndLeaveTheOutputAsItWas) {
  const std::string header = "ID,describe,type,limit,rewards\n";
  struct Case {
    const char* name;
    std::string csv;
    std::string message;
  };
  const Case cases[] = {
      {"missing column", "ID,describe,type,rewards\n1,a,1,1.5\n", ":1: missing column limit"},
      {"unknown column", "ID,describe,type,limit,rewards,bonus\n1,a,1,2,1.5,9\n",
       ":1: column 6 (bonus): unknown column"},
      {"bad int", header + "1,a,1,2,1.5\n2,b,x7,2,1.5\n", ":3: column 3 (type): \"x7\" is not a 32-bit integer"},
      {"int out of range", header + "1,a,1,2147483648,1.5\n",
       ":2: column 4 (limit): \"2147483648\" is not a 32-bit integer"},
      {"string too long", header + "1," + std::string(32766, 'a') + ",1,2,1.5\n",
       ":2: column 2 (describe): text of 32766 bytes"},
      {"duplicate ID", header + "4,a,1,2,1.5\n5,b,1,2,1.5\n4,c,1,2,1.5\n",
       ":4: column 1 (ID): duplicate ID 4 (first on line 2)"},
      {"short row", header + "1,a,1\n", ":2: 3 cells, the header has 5"},
      {"open quote", header + "1,\"a,1,2,1.5\n", ":2: column 2 (describe): quoted cell is not closed"},
      {"text after a quoted cell", header + "1,\"A trusty\"x,1,2,1.5\n",
       ":2: column 2 (describe): text after the closing quote of a quoted cell"},
      {"CR-only line ends", "ID,describe,type,limit,rewards\r1,a,1,2,1.5\r",
       ":1: column 5: a carriage return without a line feed: the file has CR-only line ends"},
  };
  for (const auto& c : cases) {
    WriteAll(Path("bad.csv"), c.csv);
    WriteAll(Path("bad.bytes"), "older");  // replaced only by a good build; the failed one stops the build
    ToolRun run = Tool("build Task_Item " + Path("bad.csv").string() + " " + Path("bad.bytes").string());
    EXPECT_EQ(run.status, 2) << c.name;
    // Path and message are searched for as one string, so the position must follow the file name
    // with nothing between.
    EXPECT_NE(run.err.find(Path("bad.csv").string() + c.message), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(ReadAll(Path("bad.bytes")), "older") << c.name;
    // A failed build must not leave its temporary file beside the output either.
    EXPECT_FALSE(fs::exists(Path("bad.bytes.tmp"))) << c.name;
  }
}

TEST_F(MuzzleTables, ALevelWithNoEnemyOrNoBoxIsBuiltWithAWarningNamingIt) {
  const std::string header =
      "ID,Describe,team,type,reward,rewarddiamond,Hp,EnemyDistance,EnemyNum,LevelComplete,BehaviorType,Bomb,Big,"
      "BulletDistance,EnemyIndexRange,ScenenIndexRange\n";
  // Builds one level row in the header's order. The four arguments after the ID fill
  // EnemyDistance, EnemyNum, LevelComplete and BulletDistance; the other cells are the same in
  // each row.
  auto row = [](int id, const char* spacing, int num, int length, const char* boxes) {
    return std::to_string(id) + ",L,1,1,100,1,10," + spacing + "," + std::to_string(num) + "," +
           std::to_string(length) + ",\"2,8,0\",0,0," + boxes + ",\"0,2\",0\n";
  };
  // Row 1 is playable, and each later row changes one value: 2 has no enemies, 3 is 15 long with
  // enemies 20 apart, 4 has box spacing 0 and 5 has enemy spacing 0.
  WriteAll(Path("levels.csv"), header + row(1, "20", 1, 60, "40") + row(2, "20", 0, 60, "40") +
                                   row(3, "20", 2, 15, "40") + row(4, "20", 1, 60, "0") + row(5, "0", 1, 60, "40"));
  ToolRun run = Tool("build Level_Item " + Path("levels.csv").string() + " " + Path("levels.bytes").string());
  // A warning does not fail the build: the status is 0 and the output is written.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(Path("levels.bytes")));
  const std::string where = "muzzle-tables: " + Path("levels.csv").string() + ": warning: ";
  for (const std::string& line :
       {where + "Level_Item 2 has no enemy (EnemyNum 0); its finish marker stands at the level's end",
        where + "Level_Item 3 has no enemy (LevelComplete 15 is shorter than EnemyDistance 20); its finish marker "
                "stands at the level's end",
        where + "Level_Item 4 has no ammunition box (BulletDistance 0 is not positive)",
        where + "Level_Item 5 has no enemy (EnemyDistance 0 is not positive); its finish marker stands at the "
                "level's end"})
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
  // The space after the 1 keeps the search from matching a longer ID such as 10.
  EXPECT_EQ(run.err.find("Level_Item 1 "), std::string::npos) << "a playable row is not named";
}

// Starts from a good pair, X.csv and X.bytes, and after each refused build checks that both are
// still the same byte for byte.
TEST_F(MuzzleTables, ABuildNeverDestroysItsInput) {
  const std::string csv = ReadAll(SourceCsv("Shop_Gun"));
  WriteAll(Path("X.csv"), csv);
  ASSERT_EQ(Tool("build Shop_Gun " + Path("X.csv").string() + " " + Path("X.bytes").string()).status, 0);
  const std::string bytes = ReadAll(Path("X.bytes"));
  struct Case {
    const char* name;
    std::string args;
    std::string message;
  };
  // In the swapped case X.csv is the output, so the tool has to reject X.bytes as a source before
  // it writes. The third case spells the same path with an extra "." folder, which a plain
  // comparison of the two arguments would not catch.
  const Case cases[] = {
      {"swapped arguments", Path("X.bytes").string() + " " + Path("X.csv").string(), "X.bytes:"},
      {"the same file twice", Path("X.csv").string() + " " + Path("X.csv").string(), "the same file"},
      {"the same file by another name", Path("X.csv").string() + " " + (dir_ / "." / "X.csv").string(),
       "the same file"},
      {"a folder as input", dir_.string() + " " + Path("Y.bytes").string(), "a folder, not a file"},
  };
  for (const auto& c : cases) {
    ToolRun run = Tool("build Shop_Gun " + c.args);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(ReadAll(Path("X.csv")), csv) << c.name;
    EXPECT_EQ(ReadAll(Path("X.bytes")), bytes) << c.name;
  }
  ToolRun dump = Tool("dump Shop_Gun " + dir_.string());
  EXPECT_EQ(dump.status, 2);
  EXPECT_NE(dump.err.find("a folder, not a file"), std::string::npos) << dump.err;
}

// secGold is stored as text but still checked as a number when the table is built, as costScale
// is.
TEST_F(MuzzleTables, BadNumbersInFloatAndAmountColumnsAreErrors) {
  std::string header = std::string("ID,describe,nameIndex,secGold,costType,cost,diamondcost,costScale,clip,atk,") +
                       "atkInteral,recoilForce,stability,bulletSpeed,weapType,reloadTime\n";
  WriteAll(Path("gun.csv"), header + "1,a,b,12k,1,100,5,1.1,8,10,0.3,1,1,100,0,1\n");
  ToolRun amount = Tool("build Shop_Gun " + Path("gun.csv").string() + " " + Path("gun.bytes").string());
  EXPECT_EQ(amount.status, 2);
  EXPECT_NE(amount.err.find(":2: column 4 (secGold): \"12k\" is not a decimal number"), std::string::npos)
      << amount.err;
  // secGold is empty in this row, and the error looked for is the one at column 8.
  WriteAll(Path("gun.csv"), header + "1,a,b,,1,100,5,1.1x,8,10,0.3,1,1,100,0,1\n");
  ToolRun number = Tool("build Shop_Gun " + Path("gun.csv").string() + " " + Path("gun.bytes").string());
  EXPECT_EQ(number.status, 2);
  EXPECT_NE(number.err.find(":2: column 8 (costScale): \"1.1x\" is not a number"), std::string::npos) << number.err;
  // Neither build succeeded and no older file was there, so there must be no output at all.
  EXPECT_FALSE(fs::exists(Path("gun.bytes")));
}

TEST_F(MuzzleTables, DumpOfADamagedFileFails) {
  ASSERT_EQ(Tool("build Task_Item " + SourceCsv("Task_Item").string() + " " + Path("t.bytes").string()).status, 0);
  std::string bytes = ReadAll(Path("t.bytes"));
  // Cutting three bytes off the end leaves the row count at the start as it was, so the file stops
  // before the rows it announces are complete.
  WriteAll(Path("t.bytes"), bytes.substr(0, bytes.size() - 3));
  ToolRun run = Tool("dump Task_Item " + Path("t.bytes").string());
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(run.err.empty());
}

TEST_F(MuzzleTables, UnknownTablesAndCommandsAreUsageErrors) {
  EXPECT_EQ(Tool("schema Nope").status, 2);
  EXPECT_EQ(Tool("frobnicate Task_Item").status, 2);
  // No arguments at all is a usage error too, with the same status 2 as a bad source.
  EXPECT_EQ(Tool("").status, 2);
}

}  // namespace
