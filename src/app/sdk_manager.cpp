/*
 * Reports quest events as one information line each in the log, and gives access to a single
 * shared manager. Awake claims the static slot that Instance reads, so Instance depends on Awake
 * having run. LogQuest turns the status and type into text through the two switch helpers.
 */
#include "app/sdk_manager.h"

#include <string>

#include "core/static_instance.h"
#include "platform/log.h"

namespace app {

namespace {
using Registered = core::StaticInstance<SDKManager>;

std::string_view StatusName(economy::QuestStatus status) {
  switch (status) {
    case economy::QuestStatus::START: return "START";
    case economy::QuestStatus::FINISH: return "FINISH";
    case economy::QuestStatus::Failed: return "Failed";
  }
  // Reached when the value is none of the enumerators above, for example a cast integer; the line
  // is still logged, with "?" in that place.
  return "?";
}

std::string_view TypeName(economy::QuestType type) {
  switch (type) {
    case economy::QuestType::NEW: return "NEW";
    case economy::QuestType::MAIN: return "MAIN";
    case economy::QuestType::SUB: return "SUB";
  }
  return "?";
}
}  // namespace

SDKManager* SDKManager::Instance() { return Registered::Get(); }

void SDKManager::Awake() { Registered::Claim(*this); }

void SDKManager::LogQuest(int id, economy::QuestStatus status, economy::QuestType type, std::string_view name,
                          std::string_view extra) {
  platform::Log::Info("LogQuest " + std::to_string(id) + " " + std::string(StatusName(status)) + " " +
                      std::string(TypeName(type)) + " \"" + std::string(name) + "\" \"" + std::string(extra) + "\"");
}

}  // namespace app
