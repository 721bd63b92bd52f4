/*
 * Keeps the player's level number and finds the table row the battle plays for it. Init reads the
 * stored number and indexes the rows by ID, so it must run before any lookup; GetCurLevel then
 * falls back in steps so that a battle gets some row.
 */
#include "economy/level_data_module.h"

#include <string>

#include "core/player_data.h"
#include "economy/game_tables.h"
#include "platform/log.h"

namespace economy {

namespace {
constexpr std::string_view CurLevelKey = "CurLevel";
}  // namespace

void LevelDataModule::Init() {
  curLevel_ = core::PlayerData::GetInt(CurLevelKey, 1);
  if (curLevel_ < 1) {
    // Levels count from 1; a damaged value plays the first level and is mended by the next win.
    platform::Log::Error("LevelDataModule: stored CurLevel " + std::to_string(curLevel_) +
                         " is not a level; playing level 1");
    curLevel_ = 1;
  }
  // Shared ownership keeps the rows alive for the pointers in levelDic_, even after
  // GameTables::ReadFrom replaces the manager.
  table_ = GameTables::localDataManager().GetLevel_ItemModelInstance();
  for (const config::Level_Item& row : table_->GetAllElements()) levelDic_[row.ID()] = &row;  // a later duplicate wins
}

const config::Level_Item& LevelDataModule::GetCurLevel() const {
  if (const config::Level_Item* row = GetLevelByID(curLevel_)) return *row;
  // Static, because callers receive a reference that must outlive this call.
  static const config::Level_Item emptyRow;
  // True only when the missing level differs from the one reported last, so repeated calls for
  // level 12 log once.
  const bool report = reportedMissingLevel_ != std::optional<int>(curLevel_);
  reportedMissingLevel_ = curLevel_;
  if (!table_ || table_->GetAllElements().empty()) {
    if (report)
      platform::Log::Error("LevelDataModule: the Level_Item table is empty; level " + std::to_string(curLevel_) +
                           " plays an empty level");
    return emptyRow;
  }
  // Last in table order, which is the highest ID only if the table is sorted.
  const config::Level_Item& last = table_->GetAllElements().back();
  if (report)
    platform::Log::Error("LevelDataModule: no Level_Item row for level " + std::to_string(curLevel_) +
                         "; playing the last row, level " + std::to_string(last.ID()));
  return last;
}

const config::Level_Item* LevelDataModule::GetLevelByID(int level) const {
  auto found = levelDic_.find(level);
  return found == levelDic_.end() ? nullptr : found->second;
}

void LevelDataModule::UpgradeLevel() {
  ++curLevel_;
  core::PlayerData::SetInt(CurLevelKey, curLevel_);
}

}  // namespace economy
