/*
 * Turns a trigger into its analytics text. The switch has no default, so compilers can warn when a
 * new enum member lacks a case. The returned views point at literals and stay valid for the whole
 * run.
 */
#include "ads/vex_points.h"

namespace ads {

std::string_view TriggerName(ADTrigger trigger) {
  switch (trigger) {
    case ADTrigger::Defalut: return "Defalut";
    case ADTrigger::DoubleIncome: return "DoubleIncome";
    case ADTrigger::AddEnergy: return "AddEnergy";
    case ADTrigger::AutoMerge: return "AutoMerge";
    case ADTrigger::GetGold: return "GetGold";
    case ADTrigger::GetBox: return "GetBox";
    case ADTrigger::Shop: return "Shop";
    case ADTrigger::LevelEnd: return "LevelEnd";
    case ADTrigger::Offline: return "Offline";
    case ADTrigger::Resuscitate: return "Resuscitate";
    case ADTrigger::MergeUpgrade: return "MergeUpgrade";
    case ADTrigger::Turntable: return "Turntable";
  }
  return "";
}

}  // namespace ads
