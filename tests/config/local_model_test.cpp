/*
 * Checks that tables are built from bytes, looked up by key and shared through a manager. The
 * fixture tests feed hand-built bytes, a four-byte row count followed by the rows, through a
 * loader that maps a path to its data. The model reads them into a list in file order and a lookup
 * by key, and the tests compare both with the log. The manager tests count or vary the loads, and
 * the last two tests read the real tables from the resources.
 */
#include "config/local_model_manager.h"

#include <gtest/gtest.h>

#include "config/models.h"
#include "config/table_catalog.h"
#include "config/table_fixture.h"
#include "platform/resources.h"
#include "support/log_capture.h"

namespace {

using config_test::Bytes;
using config_test::FixtureLoader;
using platform::LogLevel;

// The path Task_ItemModel asks its loader for, so fixture data has to be filed under exactly this
// name.
constexpr const char* TaskPath = "Pack/ExcelData/Task_Item";

Bytes& TaskRow(Bytes& b, int id, const std::string& describe, int type, int limit, const std::string& rewards) {
  // Fields carry no names in the file, so this order has to match the order in which Task_Item
  // reads them.
  return b.Row().Int(id).Text(describe).Int(type).Int(limit).Text(rewards);
}

Bytes ThreeTasks() {
  Bytes b;
  // The row count comes first and has to agree with the rows added below.
  b.Int(3);
  TaskRow(b, 1, "first", 1, 1, "1.500;2.5");
  TaskRow(b, 2, "second", 3, 4, "2.10");
  TaskRow(b, 3, "third", 2, 50, "1.900");
  return b;
}

TEST(LocalModel, ReadsEveryRowInFileOrderAndByKey) {
  // Opened before the model, so that messages from the loading are counted too.
  testing_support::LogCapture log;
  config::Task_ItemModel tasks(FixtureLoader({{TaskPath, ThreeTasks().data}}));
  ASSERT_EQ(tasks.GetAllElements().size(), 3u);
  EXPECT_EQ(tasks.GetAllElements()[0].describe(), "first");
  EXPECT_EQ(tasks.GetAllElements()[2].ID(), 3);
  const config::Task_Item* second = tasks.GetElementById(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->type(), 3);
  EXPECT_EQ(second->limit(), 4);
  EXPECT_EQ(second->rewards(), "2.10");
  EXPECT_EQ(log.CountOf(LogLevel::Error) + log.CountOf(LogLevel::Warning), 0u);
}

TEST(LocalModel, MissingKeyLogsAWarningNamingTheTableAndReturnsNull) {
  config::Task_ItemModel tasks(FixtureLoader({{TaskPath, ThreeTasks().data}}));
  // Opened after the model, since only the lookup is of interest here.
  testing_support::LogCapture log;
  EXPECT_EQ(tasks.GetElementById(9), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Task_ItemModelImpl find element Error key = 9"));
}

TEST(LocalModel, LaterDuplicateKeyWinsTheMapAndBothStayInTheList) {
  Bytes b;
  b.Int(3);
  TaskRow(b, 5, "old", 1, 1, "1.1");
  TaskRow(b, 6, "other", 1, 2, "1.2");
  TaskRow(b, 5, "new", 1, 3, "1.3");
  config::Task_ItemModel tasks(FixtureLoader({{TaskPath, b.data}}));
  ASSERT_EQ(tasks.GetAllElements().size(), 3u);
  EXPECT_EQ(tasks.GetAllElements()[0].describe(), "old");
  EXPECT_EQ(tasks.GetAllElements()[2].describe(), "new");
  // Key 5 is held by the rows at index 0 and 2. The lookup gives the later one, while the list
  // above still holds both.
  EXPECT_EQ(tasks.GetElementById(5)->describe(), "new");
}

TEST(LocalModel, ZeroRowsGiveAnEmptyTable) {
  testing_support::LogCapture log;
  config::Task_ItemModel tasks(FixtureLoader({{TaskPath, Bytes().Int(0).data}}));
  EXPECT_TRUE(tasks.GetAllElements().empty());
  EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
}

TEST(LocalModel, MissingFileLogsNotFindAndLeavesTheTableEmpty) {
  testing_support::LogCapture log;
  config::Task_ItemModel tasks(FixtureLoader({}));
  EXPECT_TRUE(tasks.GetAllElements().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Config file:Pack/ExcelData/Task_Item not Find"));
  // A table that failed to load can still be asked for a row: it answers null with a warning, like
  // any unknown key.
  EXPECT_EQ(tasks.GetElementById(1), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "find element Error key = 1"));
}

TEST(LocalModel, TruncatedFileKeepsTheRowsBeforeTheFault) {
  std::vector<std::uint8_t> whole = ThreeTasks().data;
  Bytes firstTwo;
  // The count still says three although only two rows follow. The buffer serves to measure where
  // the third row begins.
  firstTwo.Int(3);
  TaskRow(firstTwo, 1, "first", 1, 1, "1.500;2.5");
  TaskRow(firstTwo, 2, "second", 3, 4, "2.10");
  std::size_t thirdStarts = firstTwo.data.size();
  // Every cut inside the third row's fixed fields keeps exactly two rows.
  for (std::size_t cut : {thirdStarts, thirdStarts + 1, thirdStarts + 3, thirdStarts + 5}) {
    testing_support::LogCapture log;
    // The cuts fall at the row's start, inside its length and twice inside its id, where a missing
    // byte ends the reading. A cut within the text of the last string would act differently: it
    // would read as empty and the row would still count.
    std::vector<std::uint8_t> truncated(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    config::Task_ItemModel tasks(FixtureLoader({{TaskPath, truncated}}));
    ASSERT_EQ(tasks.GetAllElements().size(), 2u) << cut;
    EXPECT_EQ(tasks.GetElementById(2)->rewards(), "2.10") << cut;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pack/ExcelData/Task_Item: ")) << cut;
  }
}

TEST(LocalModel, FileShorterThanTheRowCountLogsAndReadsNothing) {
  // The row count takes four bytes, so neither no bytes at all nor three are enough.
  for (std::vector<std::uint8_t> bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0, 0, 1}}) {
    testing_support::LogCapture log;
    config::Task_ItemModel tasks(FixtureLoader({{TaskPath, bytes}}));
    EXPECT_TRUE(tasks.GetAllElements().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "row count")) << bytes.size();
  }
}

TEST(LocalModel, RowCountLargerThanTheDataStopsAtTheEnd) {
  std::vector<std::uint8_t> bytes = ThreeTasks().data;
  bytes[0] = 0x7F;  // claims two billion rows
  testing_support::LogCapture log;
  config::Task_ItemModel tasks(FixtureLoader({{TaskPath, bytes}}));
  EXPECT_EQ(tasks.GetAllElements().size(), 3u);
  // Reading has to end at the first failed row. Going on through the claimed count would log an
  // error for each row that is not there.
  EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
}

TEST(LocalModel, CorruptStringLengthBecomesEmptyAndTheRowStillCounts) {
  Bytes b;
  // Writing a bare length of 0 in place of the text uses up two bytes, and the type follows at
  // once. The fields after it therefore stay in step and are read correctly.
  b.Int(1).Row().Int(8).Int(0, 2).Int(1).Int(2).Text("1.5");  // describe has length 0
  testing_support::LogCapture log;
  config::Task_ItemModel tasks(FixtureLoader({{TaskPath, b.data}}));
  ASSERT_EQ(tasks.GetAllElements().size(), 1u);
  EXPECT_EQ(tasks.GetElementById(8)->describe(), "");
  EXPECT_EQ(tasks.GetElementById(8)->rewards(), "1.5");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "get string ecode error "));
}

TEST(LocalModelManager, ReadsEachTableOnceOnFirstRequest) {
  int reads = 0;
  config::LocalModelManager manager([&](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
    ++reads;
    if (path == TaskPath) return ThreeTasks().data;
    return std::nullopt;
  });
  // Creating the manager loads nothing; the first request does.
  EXPECT_EQ(reads, 0);
  auto tasks = manager.GetTask_ItemModelInstance();
  EXPECT_EQ(reads, 1);
  // The second request returns the same object, and the unchanged count after it shows that the
  // file was not read again.
  EXPECT_EQ(manager.GetTask_ItemModelInstance(), tasks);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(tasks->GetAllElements().size(), 3u);
}

TEST(LocalModelManager, ResetReadsTablesAfreshAndKeepsEarlierWrappersAlive) {
  int version = 1;
  // The lambda holds `version` by reference, so a later load sees its new value and the text tells
  // which load a row came from.
  config::LocalModelManager manager([&](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
    if (path != TaskPath) return std::nullopt;
    Bytes b;
    b.Int(1);
    std::string describe = "v";
    describe += std::to_string(version);
    TaskRow(b, 1, describe, 1, 1, "1.1");
    return b.data;
  });
  auto before = manager.GetTask_ItemModelInstance();
  version = 2;
  // Only drops what the manager remembers. `before` shares ownership of the old table, so its rows
  // stay valid and still say v1.
  manager.Reset();
  auto after = manager.GetTask_ItemModelInstance();
  EXPECT_NE(before, after);
  EXPECT_EQ(before->GetElementById(1)->describe(), "v1");
  EXPECT_EQ(after->GetElementById(1)->describe(), "v2");
}

TEST(ShippedTables, EveryTableLoadsWithoutAWarning) {
  platform::Resources resources;
  auto loader = config::ResourcesLoader(resources);
  for (const auto& table : config::AllTables()) {
    testing_support::LogCapture log;
    auto rows = table.ReadRows(loader);
    EXPECT_FALSE(rows.empty()) << table.name;
    // A message of any level fails the table. The last message is fetched only if there is one, as
    // indexing an empty result would be out of range.
    EXPECT_EQ(platform::Log::Count(), 0u)
        << table.name << ": " << (platform::Log::Count() ? platform::Log::Last(1)[0].message : "");
  }
}

TEST(ShippedTables, TheGameTablesHoldWhatTheGameNeeds) {
  platform::Resources resources;
  config::LocalModelManager manager(resources);
  testing_support::LogCapture log;
  auto guns = manager.GetShop_GunModelInstance();
  ASSERT_GE(guns->GetAllElements().size(), 60u);
  for (std::size_t i = 0; i < guns->GetAllElements().size(); ++i)
    EXPECT_EQ(guns->GetAllElements()[i].ID(), static_cast<int>(i + 1)) << "gun levels run 1..N";
  EXPECT_GE(manager.GetLevel_ItemModelInstance()->GetAllElements().size(), 100u);
  EXPECT_GE(manager.GetTask_ItemModelInstance()->GetAllElements().size(), 100u);
  bool removeAds = false;
  // Once an entry of type 4 has been found the flag stays set, so its place in the table does not
  // matter.
  for (const auto& entry : manager.GetShop_ConfigModelInstance()->GetAllElements()) removeAds |= entry.type() == 4;
  EXPECT_TRUE(removeAds);
  EXPECT_FALSE(manager.GetEnemy_ItemModelInstance()->GetAllElements().empty());
  EXPECT_FALSE(manager.GetShop_PointModelInstance()->GetAllElements().empty());
  // Tables load on first request, so this comes last to cover the loading of each one asked for
  // above.
  EXPECT_EQ(platform::Log::Count(), 0u);
}

}  // namespace
