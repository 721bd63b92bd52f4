/*
 * Takes tasks from progress to payout. Init files the uncollected rows by type and lists the
 * finished ones in completeDic_. CheckTask matches new progress against the rows of one type and
 * moves each match to Complete through SetTaskState, which stores the state and raises the event.
 * CollectTaskReward then pays, marks the task Collected and removes it from both lists. The stored
 * state decides what may happen to a task; the lists mirror it in memory and have to be kept in
 * step with it.
 */
#include "economy/task_data_module.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/event_manager.h"
#include "core/event_names.h"
#include "core/item_type.h"
#include "core/player_data.h"
#include "economy/game_manager.h"
#include "economy/game_tables.h"
#include "economy/quest_log.h"
#include "platform/log.h"

namespace economy {

namespace {

using core::PlayerData;

constexpr std::string_view KillKey = "TaskType_Kill";

std::string StateKey(int id) { return "TaskState_" + std::to_string(id); }

// Accepts the text only when the whole of it is one int: "12" gives 12, while "", "12a" and a
// number too large for int give nothing.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "<type>.<amount>[.more][;next entries]": the first two pieces of the first entry.
std::optional<TaskDataModule::TaskRewardInfo> ParseFirstReward(std::string_view rewards) {
  // For "2.50.1;3.5" the entry is "2.50.1" and the rest after its first dot "50.1", which gives
  // type 2 and amount 50. Where no ';' or second dot is found, substr keeps the whole remaining
  // text.
  std::string_view entry = rewards.substr(0, rewards.find(';'));
  auto dot = entry.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view rest = entry.substr(dot + 1);
  auto type = ParseInt(entry.substr(0, dot));
  auto num = ParseInt(rest.substr(0, rest.find('.')));
  if (!type || !num) return std::nullopt;
  return TaskDataModule::TaskRewardInfo(*type, *num);
}

}  // namespace

void TaskDataModule::Init() {
  table_ = GameTables::localDataManager().GetTask_ItemModelInstance();
  const auto& rows = table_->GetAllElements();
  // Starts at the row count, and the loop lowers it to the smallest open ID.
  maxTaskNum_ = showTaskID_ = static_cast<int>(rows.size());
  for (const config::Task_Item& row : rows) {
    switch (GetTaskState(row.ID())) {
      // This continue belongs to the loop, so a collected task skips File below; the break of the
      // other cases leaves only the switch, and those tasks are filed.
      case TaskState::Collected: continue;
      case TaskState::Complete: completeDic_.push_back(row.ID()); break;
      default:
        if (row.ID() < showTaskID_) showTaskID_ = row.ID();
        break;
    }
    File(row);
  }
}

void TaskDataModule::File(const config::Task_Item& row) { taskTypeDic_[row.type()].push_back(&row); }

TaskDataModule::TaskState TaskDataModule::GetTaskState(int id) const {
  // A task with nothing stored yet reads as UnComplete.
  return static_cast<TaskState>(PlayerData::GetInt(StateKey(id), static_cast<int>(TaskState::UnComplete)));
}

void TaskDataModule::SetTaskState(int id, TaskState state) {
  PlayerData::SetInt(StateKey(id), static_cast<int>(state));
  // Collected is stored and ends here; the lists are left to the caller, and no event is raised.
  if (state != TaskState::Complete) return;
  // The search keeps an ID from being listed twice when Complete is set again.
  if (std::find(completeDic_.begin(), completeDic_.end(), id) == completeDic_.end()) completeDic_.push_back(id);
  // Completing a task other than the shown one leaves the shown ID alone. With 3 shown and 4
  // already complete, completing 3 moves on to 5 if that one is still open.
  if (id == showTaskID_) {
    for (int next = id + 1; next <= maxTaskNum_; ++next) {
      if (GetTaskState(next) == TaskState::UnComplete) {
        showTaskID_ = next;
        break;
      }
    }
  }
  // Raised last, once the state is stored and the collectable list and shown ID are updated, so a
  // listener sees the finished change.
  core::EventManager::Call(core::EventNames::OnCompleteTask, id);
}

void TaskDataModule::CheckTask(TaskType type, int num) {
  auto found = taskTypeDic_.find(static_cast<int>(type));
  if (found == taskTypeDic_.end()) return;
  // Kills arrive as an increment and are compared as a stored total: 95 kills so far and 5 more
  // give 100. The total is saved here even if no task completes. The other types compare the
  // number as given.
  const int reached = type == TaskType::KillNum ? AddKillNum(num) : num;
  auto completes = [&](const config::Task_Item* row) {
    return IsMet(type, row->limit(), reached) && GetTaskState(row->ID()) == TaskState::UnComplete;
  };
  // Most checks (every kill) complete nothing: those copy nothing either.
  if (std::none_of(found->second.begin(), found->second.end(), completes)) return;
  // A copy: an OnCompleteTask listener may collect a task and so edit the list.
  const std::vector<const config::Task_Item*> rows = found->second;
  for (const config::Task_Item* row : rows) {
    // Tested again for each row, because a listener called for an earlier row may have changed
    // this one's state since the copy was made.
    if (!IsMet(type, row->limit(), reached) || GetTaskState(row->ID()) != TaskState::UnComplete) continue;
    SetTaskState(row->ID(), TaskState::Complete);
    QuestLog::Instance().LogQuest(row->ID(), QuestStatus::FINISH, QuestType::SUB, "MainTask", "");
  }
}

bool TaskDataModule::IsMet(TaskType type, int limit, int reached) {
  // Reaching gun level 6 leaves a task with limit 5 open, while a total of 6 kills meets a limit
  // of 5.
  return type == TaskType::KillNum ? limit <= reached : limit == reached;
}

int TaskDataModule::AddKillNum(int num) {
  const int total = GetKillNum() + num;
  PlayerData::SetInt(KillKey, total);
  return total;
}

int TaskDataModule::GetKillNum() const { return PlayerData::GetInt(KillKey, 0); }

int TaskDataModule::GetCompleteTask() {
  if (completeDic_.empty()) return 0;
  // IDs are appended as tasks complete, not in ID order, so the list is sorted in place before its
  // front is taken; this is why the method is not const.
  std::sort(completeDic_.begin(), completeDic_.end());
  return completeDic_.front();
}

const config::Task_Item* TaskDataModule::GetTaskItem(int id) const {
  return table_ ? table_->GetElementById(id) : nullptr;
}

std::optional<TaskDataModule::TaskRewardInfo> TaskDataModule::GetTaskRewardInfo(int id) const {
  const config::Task_Item* row = GetTaskItem(id);
  if (!row) return std::nullopt;
  auto reward = ParseFirstReward(row->rewards());
  if (!reward && reportedBadRewards_.insert(id).second)
    platform::Log::Error("Task_Item " + std::to_string(id) + ": rewards \"" + row->rewards() +
                         "\" does not start with an item type and an amount joined by '.'; the task pays nothing");
  return reward;
}

void TaskDataModule::CollectTaskReward(int id) {
  const config::Task_Item* row = GetTaskItem(id);
  if (!row) return;
  // Once a task is paid its state is Collected, so a later call stops here and does not pay twice.
  if (GetTaskState(id) != TaskState::Complete) {
    platform::Log::Warning("CollectTaskReward: task " + std::to_string(id) + " is not waiting for collection");
    return;
  }
  if (auto reward = GetTaskRewardInfo(id))
    GameManager::Instance().SendReward(static_cast<core::ItemType>(reward->rewardType), reward->rewardNum, true);
  SetTaskState(id, TaskState::Collected);
  // SetTaskState does not touch the lists for Collected, so the task is taken out here; otherwise
  // GetCompleteTask would go on returning it.
  auto list = taskTypeDic_.find(row->type());
  if (list != taskTypeDic_.end()) std::erase(list->second, row);
  std::erase(completeDic_, id);
}

std::optional<std::string> TaskDataModule::GetTaskIcon(int rewardType) {
  return GameManager::GetItemIcon(static_cast<core::ItemType>(rewardType));
}

std::string TaskDataModule::GetTaskDesc(int taskType, int limit) {
  const std::string n = std::to_string(limit);
  switch (static_cast<TaskType>(taskType)) {
    case TaskType::Level: return "pass mission " + n;
    case TaskType::KillNum: return "kill " + n + " enemies";
    case TaskType::GunLevel: return "unlock the " + n + "th level gun";
  }
  // Reached by a number that matches no TaskType, since the cast does not check it.
  return "None";
}

std::vector<int> TaskDataModule::OpenTaskIds(TaskType type) const {
  std::vector<int> ids;
  // Looked up with find, as operator[] would add an empty list and cannot be used in a const
  // method.
  auto found = taskTypeDic_.find(static_cast<int>(type));
  if (found != taskTypeDic_.end())
    for (const config::Task_Item* row : found->second) ids.push_back(row->ID());
  return ids;
}

}  // namespace economy
