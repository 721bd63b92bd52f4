#pragma once
// The task list of the merge screen, from the Task_Item table (IDs 1..maxTaskNum, in the
// order they are offered). Each task moves UnComplete -> Complete (matching progress) ->
// Collected (reward paid); states are stored under "TaskState_" + ID and never reset.
//
// Level and GunLevel tasks complete only on their exact limit; kill tasks on a cumulative
// count stored under "TaskType_Kill". Only the first entry of a task's rewards is paid; a
// task whose first entry is not "<ItemType>.<amount>" pays nothing (one error names it)
// and can still be collected, so it never blocks the list.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/models.h"
#include "core/data_module.h"

namespace economy {

class TaskDataModule : public core::DataModule {
 public:
  enum class TaskType : std::int32_t { Level = 1, KillNum = 2, GunLevel = 3 };
  enum class TaskState : std::int32_t { UnComplete = 0, Complete = 1, Collected = 2 };
  class TaskRewardInfo {
   public:
    TaskRewardInfo(int t, int n) : rewardType(t), rewardNum(n) {}
    int rewardType;  // an ItemType value
    int rewardNum;
  };

  void Init() override;

  TaskState GetTaskState(int id) const;
  // On Complete also files the task as collectable, moves showTaskID past it and raises
  // OnCompleteTask.
  void SetTaskState(int id, TaskState state);
  void CheckTask(TaskType type, int num);
  // Whether progress `reached` completes a task of `type` with target `limit`: the level and
  // the gun level on the exact number, kills once the running count reaches the limit.
  static bool IsMet(TaskType type, int limit, int reached);
  int AddKillNum(int num);
  int GetKillNum() const;

  // The smallest complete, uncollected task ID, or 0.
  int GetCompleteTask();
  const config::Task_Item* GetTaskItem(int id) const;
  // Nothing when the task has no row or its first reward entry does not parse.
  std::optional<TaskRewardInfo> GetTaskRewardInfo(int id) const;
  // Pays and closes a complete task, showing the reward popup; any other task is left alone.
  void CollectTaskReward(int id);

  static std::optional<std::string> GetTaskIcon(int rewardType);
  static std::string GetTaskDesc(int taskType, int limit);

  // The task shown while nothing waits for collection: the smallest open ID, or the row
  // count when none is open.
  int showTaskID() const { return showTaskID_; }
  int maxTaskNum() const { return maxTaskNum_; }
  const std::vector<int>& completeDic() const { return completeDic_; }
  // The uncollected tasks of one kind, in table order.
  std::vector<int> OpenTaskIds(TaskType type) const;

 private:
  void File(const config::Task_Item& row);

  std::shared_ptr<const config::Task_ItemModel> table_;
  std::map<int, std::vector<const config::Task_Item*>> taskTypeDic_;
  std::vector<int> completeDic_;
  int showTaskID_ = 1;
  int maxTaskNum_ = 0;
  mutable std::set<int> reportedBadRewards_;  // one error per task, not one per refresh
};

}  // namespace economy
