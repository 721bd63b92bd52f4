#pragma once
// The publisher SDK bridge the game calls: analytics events, quests, purchases, every step
// of every ad, and the cloud attributes, install id and consent answers. Each operation is
// one static call of CorvelSDKCore with the arguments in the order and types the SDK takes.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "economy/quest_log.h"

namespace publisher {

enum class ADVType { REWARD, INTERSTITIAL, BANNER, NATIVE };
std::string_view ADVTypeText(ADVType type);
// "new", "main", "sub"; any other value is the empty text.
std::string_view QuestTypeText(economy::QuestType type);

class CorvelSDK {
 public:
  // Only marks the bridge as initialised; the SDK needs no call of its own.
  static void Init();
  static bool Inited();

  static void LogByFlurry(std::string_view eventName);
  static void LogByFlurry(std::string_view eventName, const std::map<std::string, std::string, std::less<>>& dic);
  static void LogClick(std::string_view name);
  static void LogMainPageShow();
  static void LogBuy(std::string_view itemName, std::int64_t itemNum, double itemTotalPrice);
  static void LogQuestBegin(int questIndex, economy::QuestType questType, std::string_view questId,
                            std::string_view questName, int progress, int times);
  static void LogQuestCompleted(int questIndex, economy::QuestType questType, std::string_view questId,
                                std::string_view questName, int progress, int times);
  static void LogQuestFailed(int questIndex, economy::QuestType questType, std::string_view questId,
                             std::string_view questName, int progress, int times);

  static void OnRewardRequest(std::string_view trigger, bool isReady);
  static void OnRewardOpen(std::string_view trigger);
  static void OnRewardShow(std::string_view trigger);
  static void OnRewardClick(std::string_view trigger);
  static void OnRewardClose(std::string_view trigger);
  static void OnRewardFinish(std::string_view trigger);
  static void OnInterstitialRequest(std::string_view trigger, bool isReady);
  static void OnInterstitialOpen(std::string_view trigger);
  static void OnInterstitialShow(std::string_view trigger);
  static void OnInterstitialClick(std::string_view trigger);
  static void OnInterstitialClose(std::string_view trigger);

  static std::string GetCloudAttributeValue(std::string_view key, std::string_view defaultValue);
  // The answer as an integer; `defaultValue` when it is not one.
  static int GetCloudAttributeValue(std::string_view key, int defaultValue);
  // Empty when the SDK answers nothing.
  static std::string GetCID();
  static bool IsEurope();
  static bool IsPersonalizedAdAgree();
};

}  // namespace publisher
