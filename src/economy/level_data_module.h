#pragma once
// The player's battle level (stored under "CurLevel") and the Level_Item rows the battle
// is built from. The level advances only by UpgradeLevel; the caller checks that the next
// row exists first, so after the last level the last level is replayed.
#include <map>
#include <memory>
#include <optional>

#include "config/models.h"
#include "core/data_module.h"

namespace economy {

class LevelDataModule : public core::DataModule {
 public:
  void Init() override;

  // The row of the current level. A stored level the table does not reach (a shorter
  // table shipped by an update) plays the last row, with one error; the stored level is
  // kept. An empty table gives an empty row, with an error. A stored level below 1 plays
  // level 1, with an error at Init.
  const config::Level_Item& GetCurLevel() const;
  // The row of `level`, or null (quietly: callers ask whether a next level exists).
  const config::Level_Item* GetLevelByID(int level) const;
  int GetNowLevel() const { return curLevel_; }
  int GetNowLevelType() const { return GetCurLevel().type(); }
  void UpgradeLevel();

 private:
  std::shared_ptr<const config::Level_ItemModel> table_;
  std::map<int, const config::Level_Item*> levelDic_;
  int curLevel_ = 1;
  mutable std::optional<int> reportedMissingLevel_;  // the level already reported, so the error shows once
};

}  // namespace economy
