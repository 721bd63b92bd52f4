#pragma once
// The model of the merge board: 12 cells (numbered 1..12), each empty (0) or holding one
// gun level. Every change is written through to the store at once; the board's gold per
// second is kept in step with the cells.
//
// Rules:
//   - maxMergeLevel only rises: clearing or lowering a cell never lowers it; a new record
//     raises OnMergeMaxLevel and reports a GunLevel task.
//   - secGold excludes the double-income factor: whoever pays gold multiplies by
//     DoubleIncomeTNum.
//   - cell numbers outside 1..12 read as 0 and are ignored by writes.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/data_module.h"
#include "economy/gun_state.h"

namespace economy {

class MergeLevelDataModule : public core::DataModule {
 public:
  static constexpr int gridNum = 12;
  static constexpr int canClone_offset = 4;  // highest buyable level below maxMergeLevel
  static constexpr int lock_offset = 2;      // shop: locked above maxMergeLevel - 2
  static constexpr int diamon_offset = 4;    // shop: diamonds above maxMergeLevel - 4
  static constexpr int drop_offset = 7;      // free drops: highest buyable level - 7
  static constexpr int video_offset = 5;     // shop: video above maxMergeLevel - 5
  static constexpr int DoubleIncomeFactor = 5;

  MergeLevelDataModule();
  void Init() override;

  int GetElementLevelGrid(int index) const;
  // Stores the cell, recomputes secGold, raises the record, announces OnChangeSecGold and,
  // when a cell is free and the gun box waits, OnGetGunBox.
  void SetElementLevelGrid(int index, int lvl);
  // The lowest-numbered empty cell, or 0 when the board is full.
  int GetEmptyGirdIndex() const;
  bool IsEmptyGirdIndex(int index) const;
  // A new gun (bought, dropped or from the gun box): placed, and counted as one purchase.
  int CloneElement(int index, int lvl);

  // The highest gun level of the gun table (0 when it has no rows).
  int TopLevel() const;
  // `lvl` within lowest..TopLevel(), with one error naming `what` when it was not.
  int ClampLevel(std::string_view what, int lvl, int lowest) const;

  int maxMergeLevel() const { return maxMergeLevel_; }
  int maxCloneLevel() const { return maxMergeLevel_ > canClone_offset ? maxMergeLevel_ - canClone_offset : 1; }
  int GetDropElementLvl() const;
  GunState GetGunState(int lvl, bool shop) const;
  void SetMergeMaxLevel(int lvl);

  int curUseGunLevel() const { return curUseGunLevel_; }
  void SetCurUseLevel(int lvl);

  double secGold() const { return secGold_; }
  int doubleIncomeTime() const { return doubleIncomeTime_; }
  bool IsDoubleIncomeTTime() const { return doubleIncomeTime_ > 0; }
  int DoubleIncomeTNum() const { return IsDoubleIncomeTTime() ? DoubleIncomeFactor : 1; }
  // Not clamped: callers never take the time below 0.
  void ChangeDoubleIncomeTime(int add);

  int DropGunCacheCount() const { return dropGunCacheCount_; }
  // Only values up to 1 are taken; larger ones are ignored.
  void DropGunCacheCount(int value);

 private:
  static bool IsCell(int index) { return index >= 1 && index <= gridNum; }
  void RecomputeSecGold();
  int StoredLevel(std::string_view key, int fallback, int lowest) const;

  std::array<int, gridNum> elementLevels_{};
  std::array<std::string, gridNum> cellKeys_;
  // Gold per second by gun level, parsed once from the gun table.
  std::unordered_map<int, double> gunSecGold_;
  int maxMergeLevel_ = 1;
  int curUseGunLevel_ = 1;
  double secGold_ = 0;
  int doubleIncomeTime_ = 0;
  int dropGunCacheCount_ = 0;
};

}  // namespace economy
