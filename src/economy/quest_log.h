#pragma once
// The analytics quest log as the economy reports it: the ad facade installs the reporter
// that forwards to the publisher SDK. Without a reporter (tests, tools) nothing is sent.
// Forgotten at GameSession::Reset with the other singletons.
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/singleton_self.h"

namespace economy {

enum class QuestStatus : std::int32_t { START = 0, FINISH = 1, Failed = 2 };
enum class QuestType : std::int32_t { NEW = 0, MAIN = 1, SUB = 2 };

class QuestLog : public core::SingletonSelf<QuestLog> {
 public:
  using Reporter = std::function<void(int questIndex, QuestStatus questStatus, QuestType questType,
                                      std::string_view questName, std::string_view questID)>;

  void SetReporter(Reporter reporter) { reporter_ = std::move(reporter); }
  void LogQuest(int questIndex, QuestStatus questStatus, QuestType questType, std::string_view questName,
                std::string_view questID) const {
    if (reporter_) reporter_(questIndex, questStatus, questType, questName, questID);
  }

 private:
  Reporter reporter_;
};

}  // namespace economy
