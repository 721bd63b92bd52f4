/*
 * Follows tasks from open, through complete, to collected, using small task tables and the real
 * storage. CheckTask reports progress, completes the open tasks that match and raises
 * OnCompleteTask; CollectTaskReward then pays a waiting task and closes it. GetCompleteTask gives
 * the next task to collect and showTaskID the one on display, and the two move independently.
 * States and the kill count are stored, so several tests relaunch halfway to check that they are
 * read back.
 */
#include "economy/task_data_module.h"

#include <gtest/gtest.h>

#include "core/event_names.h"
#include "economy/game_manager.h"
#include "economy/quest_log.h"
#include "economy_fixture.h"
#include "game_manager_fixture.h"

namespace {

using core::EventNames;
using core::ItemType;
using core::PlayerData;
using economy::GameManager;
using economy::TaskDataModule;
using economy_test::EconomyTest;
using economy_test::EventProbe;
using economy_test::Row;
using economy_test::TableFile;
using economy_test::TablePath;
using economy_test::Task;
using platform::LogLevel;
using State = TaskDataModule::TaskState;
using Type = TaskDataModule::TaskType;

class Tasks : public EconomyTest {
 protected:
  Tasks() { hooks.InstallInto(GameManager::Instance()); }
  void UseTasks(const std::vector<Row>& rows) {
    UseTables({{TablePath("Task_Item"), TableFile<config::Task_Item>(rows)}});
  }
  // The trailing underscore is needed because a member function cannot share the name of its
  // class.
  TaskDataModule& Tasks_() { return Module<TaskDataModule>(); }
  // Hides the base version so that the hooks go back into the GameManager after a relaunch;
  // rewards shown later are then still recorded.
  void Relaunch() {
    EconomyTest::Relaunch();
    hooks.InstallInto(GameManager::Instance());
  }
  double Gold() { return GameManager::Instance().GetItemNum(ItemType::gold, 0); }
  double Diamonds() { return GameManager::Instance().GetItemNum(ItemType::diamon, 0); }

  // The reference below points into this object, so hooks has to be declared first.
  economy_test::RecordingHooks hooks;
  std::vector<std::pair<ItemType, double>>& shown = hooks.rewards;
};

TEST_F(Tasks, ALevelWinCompletesOnlyTheTaskWithThatExactLimit) {
  // The arguments are id, type, limit and rewards; type 1 is Level, 2 is KillNum and 3 is
  // GunLevel.
  UseTasks({Task(1, 1, 1, "1.10"), Task(2, 1, 2, "1.20"), Task(3, 1, 3, "1.30")});
  EventProbe completed(EventNames::OnCompleteTask);
  std::vector<int> quests;
  economy::QuestLog::Instance().SetReporter(
      [&](int index, economy::QuestStatus status, economy::QuestType type, std::string_view name, std::string_view) {
        EXPECT_EQ(status, economy::QuestStatus::FINISH);
        EXPECT_EQ(type, economy::QuestType::SUB);
        EXPECT_EQ(name, "MainTask");
        quests.push_back(index);
      });
  EXPECT_EQ(Tasks_().showTaskID(), 1);

  Tasks_().CheckTask(Type::Level, 2);
  EXPECT_EQ(Tasks_().GetTaskState(1), State::UnComplete);
  EXPECT_EQ(Tasks_().GetTaskState(2), State::Complete);
  EXPECT_EQ(Tasks_().GetTaskState(3), State::UnComplete);
  // A stored 1 means Complete, and a stored 2 means Collected. Completing task 2 leaves task 1 on
  // display, since only completion of the shown task moves the display on.
  EXPECT_EQ(PlayerData::GetInt("TaskState_2", -1), 1);
  EXPECT_EQ(Tasks_().showTaskID(), 1);
  ASSERT_EQ(completed.data.size(), 1u);
  EXPECT_EQ(completed.data[0].As<int>(), 2);
  EXPECT_EQ(quests, std::vector<int>{2});

  Tasks_().CheckTask(Type::Level, 2);
  EXPECT_EQ(completed.data.size(), 1u) << "a complete task does not complete again";

  Tasks_().CheckTask(Type::Level, 1);
  EXPECT_EQ(Tasks_().showTaskID(), 3) << "moves past the complete task 2";
}

TEST_F(Tasks, ATargetPassedBeforeTheTaskCountsForNothing) {
  UseTasks({Task(1, 3, 2, "1.10"), Task(2, 1, 5, "1.10")});
  // Level and gun level match on equality, so jumping from below the limit to above it completes
  // nothing: 3 misses the limit of 2, and 6 misses 5.
  Tasks_().CheckTask(Type::GunLevel, 3);
  Tasks_().CheckTask(Type::Level, 6);
  EXPECT_EQ(Tasks_().GetTaskState(1), State::UnComplete);
  EXPECT_EQ(Tasks_().GetTaskState(2), State::UnComplete);
  EXPECT_EQ(Tasks_().GetCompleteTask(), 0);
}

TEST(TaskRule, LevelsAndGunLevelsNeedTheExactNumberAndKillsTheLimitReached) {
  using T = economy::TaskDataModule::TaskType;
  struct Case {
    T type;
    int limit, reached;
    bool met;
  };
  // Kills use "at least" because one report can carry the total past the limit, as 31 does for a
  // limit of 10.
  for (Case c : {Case{T::Level, 3, 3, true}, Case{T::Level, 3, 4, false}, Case{T::Level, 3, 2, false},
                 Case{T::GunLevel, 4, 4, true}, Case{T::GunLevel, 4, 5, false}, Case{T::KillNum, 10, 9, false},
                 Case{T::KillNum, 10, 10, true}, Case{T::KillNum, 10, 31, true}})
    EXPECT_EQ(economy::TaskDataModule::IsMet(c.type, c.limit, c.reached), c.met)
        << static_cast<int>(c.type) << " limit " << c.limit << " reached " << c.reached;
}

TEST_F(Tasks, KillTasksCompleteOnTheStoredCumulativeCount) {
  UseTasks({Task(1, 2, 5, "1.10"), Task(2, 2, 10, "1.10")});
  Tasks_().CheckTask(Type::KillNum, 3);
  EXPECT_EQ(Tasks_().GetTaskState(1), State::UnComplete);
  // For kills the number passed is an increment, unlike the absolute level of the other types. The
  // total becomes 3 + 3 = 6, which meets 5 but not 10; after the relaunch 4 more bring it to
  // exactly 10.
  Tasks_().CheckTask(Type::KillNum, 3);
  EXPECT_EQ(Tasks_().GetTaskState(1), State::Complete);
  EXPECT_EQ(Tasks_().GetTaskState(2), State::UnComplete);
  EXPECT_EQ(PlayerData::GetInt("TaskType_Kill", -1), 6);
  Relaunch();
  Tasks_().CheckTask(Type::KillNum, 4);
  EXPECT_EQ(Tasks_().GetKillNum(), 10);
  EXPECT_EQ(Tasks_().GetTaskState(2), State::Complete);
}

TEST_F(Tasks, TheSmallestWaitingTaskIsCollectedFirst) {
  UseTasks({Task(1, 1, 1, "1.1"), Task(2, 1, 2, "1.2"), Task(3, 1, 3, "1.3"), Task(4, 1, 4, "1.4")});
  EXPECT_EQ(Tasks_().GetCompleteTask(), 0);
  // Task 4 completes before task 2, so the answer of 2 shows that the lowest id wins, not the
  // order of completion. A result of 0 means nothing is waiting.
  Tasks_().CheckTask(Type::Level, 4);
  Tasks_().CheckTask(Type::Level, 2);
  EXPECT_EQ(Tasks_().GetCompleteTask(), 2);
  Relaunch();
  EXPECT_EQ(Tasks_().GetCompleteTask(), 2) << "waiting tasks are found again after a relaunch";
  EXPECT_EQ(Tasks_().showTaskID(), 1);
}

TEST_F(Tasks, CollectingPaysOnlyTheFirstRewardEntryThroughThePopupAndClosesTheTaskForGood) {
  UseTasks({Task(1, 1, 1, "1.500;2.5"), Task(2, 1, 2, "2.7")});
  const double gold = Gold();
  const double diamonds = Diamonds();
  Tasks_().CheckTask(Type::Level, 1);
  ASSERT_EQ(Tasks_().GetCompleteTask(), 1);

  // The second entry, 2.5, would add 5 diamonds; it is neither paid nor shown.
  Tasks_().CollectTaskReward(1);
  EXPECT_DOUBLE_EQ(Gold(), gold + 500);
  EXPECT_DOUBLE_EQ(Diamonds(), diamonds);
  EXPECT_EQ(shown, (std::vector<std::pair<ItemType, double>>{{ItemType::gold, 500}}));
  EXPECT_EQ(Tasks_().GetTaskState(1), State::Collected);
  EXPECT_EQ(Tasks_().GetCompleteTask(), 0);
  EXPECT_TRUE(Tasks_().OpenTaskIds(Type::Level) == std::vector<int>{2});

  Tasks_().CollectTaskReward(1);
  EXPECT_DOUBLE_EQ(Gold(), gold + 500) << "a collected task never pays twice";

  Relaunch();
  EXPECT_EQ(Tasks_().OpenTaskIds(Type::Level), std::vector<int>{2});
  EXPECT_EQ(Tasks_().GetCompleteTask(), 0);
  EXPECT_EQ(Tasks_().showTaskID(), 2);
  // Reaching the limit again must not reopen a collected task, or its reward could be earned
  // twice.
  Tasks_().CheckTask(Type::Level, 1);
  EXPECT_EQ(Tasks_().GetTaskState(1), State::Collected);
}

TEST_F(Tasks, AnOpenTaskIsNotCollected) {
  UseTasks({Task(1, 1, 1, "1.500")});
  const double gold = Gold();
  // The task has to be Complete first; an open one is refused with a warning, and neither its
  // state nor the gold changes.
  Tasks_().CollectTaskReward(1);
  EXPECT_DOUBLE_EQ(Gold(), gold);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Tasks_().GetTaskState(1), State::UnComplete);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "task 1 is not waiting for collection"));
}

TEST_F(Tasks, WithEveryTaskCollectedNothingHappensAndTheLastTaskIsShown) {
  UseTasks({Task(1, 1, 1, "1.1"), Task(2, 2, 5, "1.2"), Task(3, 3, 2, "1.3")});
  // The states are stored before this test first asks the module for anything, so it finds all
  // three tasks collected. With none left open the display falls back to the last id, 3.
  for (int id = 1; id <= 3; ++id) PlayerData::SetInt("TaskState_" + std::to_string(id), 2);
  EventProbe completed(EventNames::OnCompleteTask);
  EXPECT_EQ(Tasks_().showTaskID(), 3);
  EXPECT_EQ(Tasks_().maxTaskNum(), 3);
  Tasks_().CheckTask(Type::Level, 1);
  Tasks_().CheckTask(Type::KillNum, 50);
  Tasks_().CheckTask(Type::GunLevel, 2);
  EXPECT_TRUE(completed.data.empty());
  EXPECT_EQ(Tasks_().GetKillNum(), 0) << "kills are not even counted";
  EXPECT_EQ(Tasks_().GetCompleteTask(), 0);
}

TEST_F(Tasks, CompletingTheShownTaskWithNoOpenTaskAfterItKeepsItShown) {
  UseTasks({Task(1, 1, 5, "1.1"), Task(2, 1, 1, "1.2"), Task(3, 1, 1, "1.3")});
  Tasks_().CheckTask(Type::Level, 1);  // tasks 2 and 3
  EXPECT_EQ(Tasks_().showTaskID(), 1);
  // Tasks 2 and 3 are already complete, so the search for an open task after 1 finds none and the
  // display stays where it is.
  Tasks_().CheckTask(Type::Level, 5);
  EXPECT_EQ(Tasks_().showTaskID(), 1);
}

// The listener collects each task from inside the CheckTask call that completes it, changing the
// task state while progress is still being handled. None of the three may be skipped or paid
// twice: 10 + 20 + 30 = 60 gold.
TEST_F(Tasks, AListenerMayCollectWhileProgressIsReported) {
  UseTasks({Task(1, 1, 1, "1.10"), Task(2, 1, 1, "1.20"), Task(3, 1, 1, "1.30")});
  struct Collector {
    TaskDataModule* tasks;
    void On(const core::EventData& d) { tasks->CollectTaskReward(d.As<int>()); }
  } collector{&Tasks_()};
  core::EventManager::Add(EventNames::OnCompleteTask, core::EVENT(&collector, &Collector::On));
  const double gold = Gold();
  Tasks_().CheckTask(Type::Level, 1);
  EXPECT_DOUBLE_EQ(Gold(), gold + 60);
  for (int id = 1; id <= 3; ++id) EXPECT_EQ(Tasks_().GetTaskState(id), State::Collected) << "task " << id;
  // The collector is a local object and the event manager is still pointing at it, so it must be
  // removed before the test returns.
  core::EventManager::Remove(EventNames::OnCompleteTask, core::EVENT(&collector, &Collector::On));
}

TEST_F(Tasks, TheFirstRewardEntryIsReadAsAnItemTypeAndAnAmount) {
  struct Case {
    std::string rewards;
    int rewardType;
    int rewardNum;
  };
  // Parsing stops at the first semicolon, so the broken "x" in "5.3;x" does no harm, and a third
  // dotted part is ignored: "1.20.7" reads as type 1, amount 20.
  const Case cases[] = {{"1.1440", 1, 1440}, {"2.5", 2, 5}, {"1.500;2.5", 1, 500}, {"5.3;x", 5, 3}, {"1.20.7", 1, 20}};
  std::vector<Row> rows;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) rows.push_back(Task(i + 1, 1, 1, cases[i].rewards));
  UseTasks(rows);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    auto info = Tasks_().GetTaskRewardInfo(i + 1);
    ASSERT_TRUE(info.has_value()) << cases[i].rewards;
    EXPECT_EQ(info->rewardType, cases[i].rewardType) << cases[i].rewards;
    EXPECT_EQ(info->rewardNum, cases[i].rewardNum) << cases[i].rewards;
  }
  EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
}

TEST_F(Tasks, ARewardThatDoesNotParsePaysNothingNamesTheTaskAndStillCloses) {
  // Each row breaks the first entry in its own way: a missing part, a part that is not a number,
  // trailing text, or an amount too large for an int. In ";1.5" the first entry is empty, and the
  // valid second one is not used instead.
  const std::string bad[] = {"500", "", "1.", ".5", "x.5", "1.abc", "1.5x", "1.99999999999", ";1.5"};
  std::vector<Row> rows;
  for (int i = 0; i < static_cast<int>(std::size(bad)); ++i) rows.push_back(Task(i + 1, 1, 1, bad[i]));
  UseTasks(rows);
  Tasks_().CheckTask(Type::Level, 1);
  const double gold = Gold();
  const double diamonds = Diamonds();
  for (int i = 0; i < static_cast<int>(std::size(bad)); ++i) {
    const int id = i + 1;
    EXPECT_FALSE(Tasks_().GetTaskRewardInfo(id).has_value()) << bad[i];
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Task_Item " + std::to_string(id) + ": rewards \"" + bad[i] + "\""))
        << bad[i];
    // The lowest waiting id is offered first, so a task with a bad reward that refused to close
    // would block those after it.
    ASSERT_EQ(Tasks_().GetCompleteTask(), id);
    Tasks_().CollectTaskReward(id);
    EXPECT_EQ(Tasks_().GetTaskState(id), State::Collected) << bad[i];
  }
  EXPECT_DOUBLE_EQ(Gold(), gold);
  EXPECT_DOUBLE_EQ(Diamonds(), diamonds);
  EXPECT_TRUE(shown.empty());
  // The reward is looked up and the task then collected, yet the bad text is logged once for each
  // task.
  EXPECT_EQ(log.CountOf(LogLevel::Error), std::size(bad)) << "one error per task";
}

TEST_F(Tasks, ATaskMissingFromTheTableIsNullWithAWarningAndCollectsNothing) {
  UseTasks({Task(1, 1, 1, "1.10")});
  EXPECT_EQ(Tasks_().GetTaskItem(9), nullptr);
  EXPECT_FALSE(Tasks_().GetTaskRewardInfo(9).has_value());
  // GetCompleteTask returns 0 when nothing is waiting, so collecting 0 has to be harmless apart
  // from the warning.
  Tasks_().CollectTaskReward(0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "find element Error key = 0"));
  EXPECT_TRUE(shown.empty());
}

TEST_F(Tasks, DescriptionsAndIconsFollowTheTaskAndRewardKinds) {
  struct Case {
    int type;
    int limit;
    std::string text;
  };
  const Case cases[] = {{1, 3, "pass mission 3"},
                        {2, 50, "kill 50 enemies"},
                        {3, 12, "unlock the 12th level gun"},
                        {0, 1, "None"},
                        {4, 1, "None"}};
  // Types outside 1 to 3 give "None" instead of failing. The icon calls below take the reward
  // type, not the task type: 1 is gold and 2 is diamonds.
  for (const Case& c : cases) EXPECT_EQ(TaskDataModule::GetTaskDesc(c.type, c.limit), c.text);
  EXPECT_EQ(TaskDataModule::GetTaskIcon(1), GameManager::GetItemIcon(ItemType::gold));
  EXPECT_EQ(TaskDataModule::GetTaskIcon(2), GameManager::GetItemIcon(ItemType::diamon));
}

TEST_F(Tasks, EveryShippedTaskHasAReadableReward) {
  // An empty table would let the loop below pass without checking anything. The loop also relies
  // on shipped ids running from 1 to maxTaskNum without gaps.
  ASSERT_GT(Tasks_().maxTaskNum(), 0);
  EXPECT_EQ(Tasks_().showTaskID(), 1);
  for (int id = 1; id <= Tasks_().maxTaskNum(); ++id)
    EXPECT_TRUE(Tasks_().GetTaskRewardInfo(id).has_value()) << "shipped task " << id;
  EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
}

}  // namespace
