/*
 * Holds the merge board: the gun level in each cell, the income per second they add up to, the
 * highest level reached and the double-income time. Init loads all of it from the player's store,
 * after the gun table that levels are clamped against. From then on a setter updates the field,
 * writes it to the store and, where others depend on it, raises an event. Board changes go through
 * SetElementLevelGrid, which also refreshes the income and the highest level.
 */
#include "economy/merge_level_data_module.h"

#include <algorithm>

#include "config/models.h"
#include "core/custom_tools.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "core/player_data.h"
#include "economy/game_manager.h"
#include "economy/game_tables.h"
#include "economy/shop_data_module.h"
#include "economy/task_data_module.h"
#include "platform/log.h"

namespace economy {

namespace {

using core::EventManager;
using core::EventNames;
using core::PlayerData;

constexpr std::string_view MergeMaxLevelKey = "MergeMaxLevel";
constexpr std::string_view CurUseGunLevelKey = "CurUseGunLevel";
constexpr std::string_view DoubleIncomeTimeKey = "DoubleIncomeTime";
constexpr std::string_view DropGunCacheCountKey = "DropGunCacheCount";

}  // namespace

MergeLevelDataModule::MergeLevelDataModule() {
  // Cells are numbered from 1 outside and from 0 in the arrays, so cell 1 has key ElementGrid_1 at
  // position 0. Building the keys once spares a string per board change.
  for (int i = 1; i <= gridNum; ++i) cellKeys_[i - 1] = "ElementGrid_" + std::to_string(i);
}

void MergeLevelDataModule::Init() {
  // Must come first: StoredLevel takes its upper limit from this map, and RecomputeSecGold takes
  // the incomes from it.
  for (const config::Shop_Gun& gun : GameTables::localDataManager().GetShop_GunModelInstance()->GetAllElements())
    gunSecGold_[gun.ID()] = core::CustomTools::FromatDouble_string(gun.secGold());  // a later duplicate wins

  maxMergeLevel_ = StoredLevel(MergeMaxLevelKey, 1, 1);
  // The lowest value is 0 here, not 1, because 0 marks an empty cell.
  for (int i = 0; i < gridNum; ++i) elementLevels_[i] = StoredLevel(cellKeys_[i], 0, 0);
  RecomputeSecGold();
  doubleIncomeTime_ = PlayerData::GetInt(DoubleIncomeTimeKey, 0);
  curUseGunLevel_ = StoredLevel(CurUseGunLevelKey, 1, 1);
  dropGunCacheCount_ = PlayerData::GetInt(DropGunCacheCountKey, 0);
  // The first drop onto a full board stores this count in the middle of an idle frame, and a
  // key new to the store costs memory there; written once now, before play, that store only
  // overwrites. It reads the same: the default is what is written.
  if (!PlayerData::HasKey(DropGunCacheCountKey)) PlayerData::SetInt(DropGunCacheCountKey, dropGunCacheCount_);
}

int MergeLevelDataModule::TopLevel() const {
  // Stays 0 for an empty table, which ClampLevel takes as having no limit.
  int top = 0;
  for (const auto& [lvl, gold] : gunSecGold_) top = std::max(top, lvl);
  return top;
}

int MergeLevelDataModule::ClampLevel(std::string_view what, int lvl, int lowest) const {
  const int top = TopLevel();
  if (top < 1 || (lvl >= lowest && lvl <= top)) return lvl;  // no table to clamp to: kept as it is
  // With a top level of 30, a stored 45 becomes 30; with a lowest of 1, a stored -3 becomes 1.
  const int clamped = std::clamp(lvl, lowest, top);
  platform::Log::Error("MergeLevelDataModule: " + std::string(what) + " holds " + std::to_string(lvl) +
                       ", not a gun level of " + std::to_string(lowest) + " to " + std::to_string(top) + "; using " +
                       std::to_string(clamped));
  return clamped;
}

int MergeLevelDataModule::StoredLevel(std::string_view key, int fallback, int lowest) const {
  // Clamped in memory only: the stored value stays until the game changes it, so a table
  // shipped short by mistake costs no board.
  return ClampLevel("'" + std::string(key) + "'", PlayerData::GetInt(key, fallback), lowest);
}

int MergeLevelDataModule::GetElementLevelGrid(int index) const { return IsCell(index) ? elementLevels_[index - 1] : 0; }

void MergeLevelDataModule::SetElementLevelGrid(int index, int lvl) {
  if (!IsCell(index)) return;
  // Level, store and income are all updated before the first event goes out, so a listener that
  // reads the board back sees the new state.
  elementLevels_[index - 1] = lvl;
  PlayerData::SetInt(cellKeys_[index - 1], lvl);
  RecomputeSecGold();
  SetMergeMaxLevel(lvl);
  EventManager::Call(EventNames::OnChangeSecGold, secGold_);
  // Announces waiting box guns again whenever the board has room after a change, for instance when
  // lvl 0 has just cleared a cell.
  if (GetEmptyGirdIndex() != 0 && !GameManager::Instance().gunBox().empty())
    EventManager::Call(EventNames::OnGetGunBox, true);
}

int MergeLevelDataModule::GetEmptyGirdIndex() const {
  auto empty = std::find(elementLevels_.begin(), elementLevels_.end(), 0);
  // Returns a cell number, with 0 meaning a full board: if cells 1 and 2 are taken and 3 is free,
  // the offset is 2 and the result 3.
  return empty == elementLevels_.end() ? 0 : static_cast<int>(empty - elementLevels_.begin()) + 1;
}

bool MergeLevelDataModule::IsEmptyGirdIndex(int index) const { return IsCell(index) && elementLevels_[index - 1] == 0; }

int MergeLevelDataModule::CloneElement(int index, int lvl) {
  SetElementLevelGrid(index, lvl);
  core::DataManager::Instance().GetDataModule<ShopDataModule>().AddBuyElementTimes(lvl, 1);
  return lvl;
}

int MergeLevelDataModule::GetDropElementLvl() const {
  int lvl = maxCloneLevel() - drop_offset;
  // Early in the game the subtraction can reach 0 or below, which is not a gun level, so the
  // result is held at 1 or more.
  return lvl < 2 ? 1 : lvl;
}

GunState MergeLevelDataModule::GetGunState(int lvl, bool shop) const {
  const int m = maxMergeLevel_;
  // Tested before the offsets: while m is small, level 1 could otherwise fall into a locked or
  // paid band.
  if (lvl == 1) return GunState::Gold;
  if (!shop) return lvl > m ? GunState::Lock : GunState::Gold;
  // The bands are tested from the top down, so each test only sees levels the earlier ones let
  // through. This relies on lock_offset being the smallest offset and video_offset the largest;
  // otherwise a band would be swallowed by the one before it.
  if (lvl > m - lock_offset) return GunState::Lock;
  if (lvl > m - diamon_offset) return GunState::Diamon;
  if (lvl > m - video_offset) return GunState::Video;
  return GunState::Gold;
}

void MergeLevelDataModule::SetMergeMaxLevel(int lvl) {
  // The maximum only rises. Clearing a cell or placing a known level stops here, so the event and
  // the task check run once per new record.
  if (lvl <= maxMergeLevel_) return;
  maxMergeLevel_ = lvl;
  PlayerData::SetInt(MergeMaxLevelKey, maxMergeLevel_);
  EventManager::Call(EventNames::OnMergeMaxLevel, maxMergeLevel_);
  core::DataManager::Instance().GetDataModule<TaskDataModule>().CheckTask(TaskDataModule::TaskType::GunLevel,
                                                                          maxMergeLevel_);
}

void MergeLevelDataModule::SetCurUseLevel(int lvl) {
  // Not checked against the table here; the next Init clamps what was stored.
  curUseGunLevel_ = lvl;
  PlayerData::SetInt(CurUseGunLevelKey, lvl);
}

void MergeLevelDataModule::ChangeDoubleIncomeTime(int add) {
  // A negative add takes time off, as the one-second tick does with -1. There is no floor, so
  // callers must not take more than is left.
  doubleIncomeTime_ += add;
  PlayerData::SetInt(DoubleIncomeTimeKey, doubleIncomeTime_);
  EventManager::Call(EventNames::OnRefreshIncomeTime, doubleIncomeTime_);
  // The sum itself is unchanged, as it leaves out the boost; LuckyWheel::GoldIncome and
  // CheckLeaveGold multiply by the factor themselves.
  EventManager::Call(EventNames::OnChangeSecGold, secGold_);
}

void MergeLevelDataModule::DropGunCacheCount(int value) {
  // Values above 1 are ignored, leaving field and store as they were.
  if (value > 1) return;
  dropGunCacheCount_ = value;
  PlayerData::SetInt(DropGunCacheCountKey, value);
}

void MergeLevelDataModule::RecomputeSecGold() {
  // Summed afresh rather than adjusted by the difference, so rounding errors cannot build up over
  // many merges. Two guns earning 5 each and an empty cell give 10.
  double sum = 0;
  for (int lvl : elementLevels_) {
    if (lvl == 0) continue;
    auto found = gunSecGold_.find(lvl);
    if (found != gunSecGold_.end()) sum += found->second;  // a level without a row earns nothing
  }
  secGold_ = sum;
}

}  // namespace economy
