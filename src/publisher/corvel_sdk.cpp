/*
 * Translates the game's analytics, quest, ad and cloud calls into static SDK calls by method name,
 * sent through one shared CorvelSDKCore. Enums go out as short lowercase texts and ad readiness as
 * 1 or 0. Queries return through the same object, with a fallback when there is no answer. The
 * initialised flag is the only state changed here, and the logging and query calls do not test it,
 * so they work without Init.
 */
#include "publisher/corvel_sdk.h"

#include <charconv>

#include "core/game_session.h"
#include "publisher/corvel_sdk_core.h"

namespace publisher {

namespace {

bool inited = false;

// Built on the first call, so it is ready even for a caller that runs during the set-up of other
// globals.
const CorvelSDKCore& Core() {
  static const CorvelSDKCore core;
  return core;
}

// The three quest events differ only in method name, so their argument order is kept in this one
// place.
void LogQuest(std::string_view method, int questIndex, economy::QuestType questType, std::string_view questId,
              std::string_view questName, int progress, int times) {
  Core().CallStatic(method, {std::int32_t{questIndex}, QuestTypeText(questType), questId, questName,
                             std::int32_t{progress}, std::int32_t{times}});
}

void LogAdStep(std::string_view method, std::string_view trigger, ADVType type) {
  Core().CallStatic(method, {trigger, ADVTypeText(type)});
}

}  // namespace

std::string_view ADVTypeText(ADVType type) {
  switch (type) {
    case ADVType::REWARD: return "reward";
    case ADVType::INTERSTITIAL: return "interstitial";
    case ADVType::BANNER: return "banner";
    case ADVType::NATIVE: return "native";
  }
  // Reached only by a value outside the enum. With no default label, a compiler can warn when a
  // new enumerator is not handled.
  return "";
}

std::string_view QuestTypeText(economy::QuestType type) {
  switch (type) {
    case economy::QuestType::NEW: return "new";
    case economy::QuestType::MAIN: return "main";
    case economy::QuestType::SUB: return "sub";
  }
  return "";
}

void CorvelSDK::Init() {
  if (inited) return;
  inited = true;
  // Registered past the early return, so repeated Init calls add no further hook. Once the hook
  // has run, Inited is false and Init does its work again.
  core::GameSession::AtReset([] { inited = false; });
}

bool CorvelSDK::Inited() { return inited; }

void CorvelSDK::LogByFlurry(std::string_view eventName) { Core().CallStatic("logByFlurry", {eventName}); }

void CorvelSDK::LogByFlurry(std::string_view eventName, const std::map<std::string, std::string, std::less<>>& dic) {
  Core().CallStatic("logByFlurry", {eventName, &dic});
}

void CorvelSDK::LogClick(std::string_view name) { Core().CallStatic("logClick", {name}); }

void CorvelSDK::LogMainPageShow() { Core().CallStatic("logMainPageShow"); }

void CorvelSDK::LogBuy(std::string_view itemName, std::int64_t itemNum, double itemTotalPrice) {
  Core().CallStatic("logBuy", {itemName, itemNum, itemTotalPrice});
}

void CorvelSDK::LogQuestBegin(int questIndex, economy::QuestType questType, std::string_view questId,
                              std::string_view questName, int progress, int times) {
  LogQuest("logQuestBegin", questIndex, questType, questId, questName, progress, times);
}

void CorvelSDK::LogQuestCompleted(int questIndex, economy::QuestType questType, std::string_view questId,
                                  std::string_view questName, int progress, int times) {
  LogQuest("logQuestCompleted", questIndex, questType, questId, questName, progress, times);
}

void CorvelSDK::LogQuestFailed(int questIndex, economy::QuestType questType, std::string_view questId,
                               std::string_view questName, int progress, int times) {
  LogQuest("logQuestFailed", questIndex, questType, questId, questName, progress, times);
}

void CorvelSDK::OnRewardRequest(std::string_view trigger, bool isReady) {
  // Readiness is sent as an integer, not a boolean: a ready ad gives the trigger, "reward", 1.
  Core().CallStatic("logAdvReady", {trigger, ADVTypeText(ADVType::REWARD), std::int32_t{isReady ? 1 : 0}});
}
void CorvelSDK::OnRewardOpen(std::string_view trigger) { LogAdStep("logAdvOpen", trigger, ADVType::REWARD); }
void CorvelSDK::OnRewardShow(std::string_view trigger) { LogAdStep("logAdvContentShow", trigger, ADVType::REWARD); }
void CorvelSDK::OnRewardClick(std::string_view trigger) { LogAdStep("logAdvContentClick", trigger, ADVType::REWARD); }
void CorvelSDK::OnRewardClose(std::string_view trigger) { LogAdStep("logAdvClose", trigger, ADVType::REWARD); }
// Unlike the other reward steps, this one sends the trigger alone, without the ad type.
void CorvelSDK::OnRewardFinish(std::string_view trigger) { Core().CallStatic("logAdvRewarded", {trigger}); }

// Interstitial steps use the same method names as the reward ones; the type text tells them apart.
void CorvelSDK::OnInterstitialRequest(std::string_view trigger, bool isReady) {
  Core().CallStatic("logAdvReady", {trigger, ADVTypeText(ADVType::INTERSTITIAL), std::int32_t{isReady ? 1 : 0}});
}
void CorvelSDK::OnInterstitialOpen(std::string_view trigger) {
  LogAdStep("logAdvOpen", trigger, ADVType::INTERSTITIAL);
}
void CorvelSDK::OnInterstitialShow(std::string_view trigger) {
  LogAdStep("logAdvContentShow", trigger, ADVType::INTERSTITIAL);
}
void CorvelSDK::OnInterstitialClick(std::string_view trigger) {
  LogAdStep("logAdvContentClick", trigger, ADVType::INTERSTITIAL);
}
void CorvelSDK::OnInterstitialClose(std::string_view trigger) {
  LogAdStep("logAdvClose", trigger, ADVType::INTERSTITIAL);
}

std::string CorvelSDK::GetCloudAttributeValue(std::string_view key, std::string_view defaultValue) {
  // The default is both sent to the SDK and used here when no answer comes back, as with no engine
  // running. An answer that is an empty text is kept, not replaced.
  return Core().CallStaticString("getCloudAttributeValue", {key, defaultValue}).value_or(std::string(defaultValue));
}

int CorvelSDK::GetCloudAttributeValue(std::string_view key, int defaultValue) {
  // The default travels as text: 5 is sent as "5", which parses back to 5 if the SDK returns it.
  const std::string written = std::to_string(defaultValue);
  const std::string answer = GetCloudAttributeValue(key, std::string_view(written));
  int value = 0;
  auto [end, ec] = std::from_chars(answer.data(), answer.data() + answer.size(), value);
  // Both tests are needed. from_chars stops at the first character that does not fit, so "12abc"
  // yields 12 without an error and only the end test rejects it. An empty answer, a leading space
  // or plus sign, and a number too large for int report an error or stop early, and give the
  // default too.
  return ec == std::errc() && end == answer.data() + answer.size() ? value : defaultValue;
}

std::string CorvelSDK::GetCID() { return Core().CallStaticString("getCID").value_or(""); }

// Also false when no engine is running.
bool CorvelSDK::IsEurope() { return Core().CallStaticBool("isEurope"); }

bool CorvelSDK::IsPersonalizedAdAgree() { return Core().CallStaticBool("isPersonalizedAdEnable"); }

}  // namespace publisher
