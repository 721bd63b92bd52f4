#pragma once
// Placeholder of the ad facade until the ads module brings the real one: the "SDKManager"
// node's component with its static Instance, and the quest log as one information line.
#include <string_view>

#include "economy/quest_log.h"
#include "platform/component.h"

namespace app {

class SDKManager final : public platform::Component {
 public:
  static SDKManager* Instance();
  void LogQuest(int id, economy::QuestStatus status, economy::QuestType type, std::string_view name,
                std::string_view extra);

 protected:
  void Awake() override;
};

}  // namespace app
