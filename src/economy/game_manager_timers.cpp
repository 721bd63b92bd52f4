// The timers of GameManager: absence stamps, the energy counter, the auto-merge time, the
// gold earned while away and the gun box. The counters and the gun box are written
// through on every change, so a start after a crash resumes with them; the settlement
// rules only ever add the measured absence to what is stored.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/event_manager.h"
#include "core/event_names.h"
#include "core/player_data.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace economy {

namespace {

using core::DataConfig;
using core::EventManager;
using core::EventNames;
using core::PlayerData;

constexpr std::string_view QuitGameTimeKey = "OnGamePauseTime";
constexpr std::string_view LeaveMergeSceneTimeKey = "LeaveMergeSceneTime";
constexpr std::string_view EnergyRunTimeKey = "EnergyRunTime";
constexpr std::string_view AutoMergeTimeKey = "AutoMergeTime";
constexpr std::string_view GunBoxDataKey = "GunBoxData";
constexpr char GunBoxSeparator = '|';

// Seconds shorter than this between leaving the board and coming back are a plain pause
// on the board, not a battle.
constexpr double BattleAwayMinSec = 2;
// Away gold of a pause at least this long is offered through the offline popup.
constexpr double OfflinePopupMinSec = 60;
// A longer absence (a clock set far ahead, a damaged stamp) counts as this long: a hundred
// years refills and pays whatever a real absence could.
constexpr double MaxAbsenceSec = 100 * 365.25 * 24 * 3600;

std::int64_t NowTicks() { return platform::Engine::Current().GetClock().NowTicks(); }

platform::Random& Rand() { return platform::Engine::Current().GetRandom(); }

// Inclusive at both ends.
int RandomBetween(int low, int high) { return Rand().Range(low, high + 1); }

}  // namespace

double GameManager::SecondsSince(std::string_view stampKey) {
  const std::int64_t now = NowTicks();
  const std::int64_t stamp = PlayerData::GetTimeStamp(stampKey, now);
  PlayerData::DeleteKey(stampKey);
  // Two stamps far apart differ by more than an int64 holds: then in doubles.
  std::int64_t ticks = 0;
  const double seconds = __builtin_sub_overflow(now, stamp, &ticks)
                             ? (static_cast<double>(now) - static_cast<double>(stamp)) / platform::TicksPerSecond
                             : static_cast<double>(ticks) / platform::TicksPerSecond;
  if (seconds < 0) {
    platform::Log::Warning("GameManager: the clock is " + std::to_string(static_cast<long long>(-seconds)) +
                           " s behind '" + std::string(stampKey) + "'; counting no time away");
    return 0;
  }
  if (seconds > MaxAbsenceSec) {
    platform::Log::Warning("GameManager: '" + std::string(stampKey) + "' is " +
                           std::to_string(static_cast<long long>(seconds)) + " s ago; counting " +
                           std::to_string(static_cast<long long>(MaxAbsenceSec)) + " s away");
    return MaxAbsenceSec;
  }
  return seconds;
}

void GameManager::SetQuitGameTime() { PlayerData::SetTimeStamp(QuitGameTimeKey, paused_ ? pauseTicks_ : NowTicks()); }
void GameManager::CheckQuitGameTime() { leaveSec = SecondsSince(QuitGameTimeKey); }
void GameManager::SetLeaveMergeSceneTime() { PlayerData::SetTimeStamp(LeaveMergeSceneTimeKey, NowTicks()); }
void GameManager::CheckLeaveMergeSceneTime() { leaveMergeSceneSec = SecondsSince(LeaveMergeSceneTimeKey); }

void GameManager::SetRunEnergyTime(int value) {
  runEnergyTime_ = value;
  SetEnergyRunTime();
}

void GameManager::SetEnergyRunTime() { PlayerData::SetInt(EnergyRunTimeKey, runEnergyTime_); }
int GameManager::GetRunEneryRunTime() const {
  const int counter = PlayerData::GetInt(EnergyRunTimeKey, 0);
  if (counter >= 0 && counter < DataConfig::EnergyRecoveryInteral) return counter;
  platform::Log::Error("GameManager: '" + std::string(EnergyRunTimeKey) + "' holds " + std::to_string(counter) +
                       ", not 0 to " + std::to_string(DataConfig::EnergyRecoveryInteral - 1) + " s; using 0");
  return 0;
}

void GameManager::CheckEnergy() {
  int counter = GetRunEneryRunTime();
  const double energy = GetItemNum(ItemType::Energy, 0);
  if (energy >= DataConfig::MaxEnergyNum) {
    counter = 0;
  } else {
    // Wide: an absence of years holds more seconds than an int.
    const std::int64_t t = counter + static_cast<std::int64_t>(leaveSec);
    const std::int64_t k = t / DataConfig::EnergyRecoveryInteral;
    if (k <= 0) {
      counter = static_cast<int>(t);
    } else {
      const int missing = DataConfig::MaxEnergyNum - static_cast<int>(energy);
      SendReward(ItemType::Energy,
                 energy + static_cast<double>(k) >= DataConfig::MaxEnergyNum ? missing : static_cast<double>(k), false);
      counter = static_cast<int>(t % DataConfig::EnergyRecoveryInteral);  // kept even when the cap was reached
    }
  }
  SetRunEnergyTime(counter);
}

void GameManager::SetAutoMergeTimeValue(int value) {
  autoMergeTime_ = value;
  SetAutoMergeTime();
}

void GameManager::SetAutoMergeTime() { PlayerData::SetInt(AutoMergeTimeKey, autoMergeTime_); }
int GameManager::GetAutoMergeTime() const { return PlayerData::GetInt(AutoMergeTimeKey, 0); }

void GameManager::CheckAutoMergeTime() {
  const double left = std::max(0.0, GetAutoMergeTime() - std::floor(leaveSec));
  SetAutoMergeTimeValue(static_cast<int>(left));
}

void GameManager::UnlockAutoMergeTime() {
  SetAutoMergeTimeValue(autoMergeTime_ + DataConfig::AutoMergeTime);
  EventManager::Call(EventNames::OnUnlockAutoMerge, true);
}

void GameManager::CheckLeaveGold() {
  // Back from a battle: the battle's time less any pause inside it; else the pause itself.
  double s = leaveMergeSceneSec > BattleAwayMinSec ? leaveMergeSceneSec - leaveSec : leaveSec;
  const double away = leaveSec;
  leaveSec = 0;
  leaveMergeSceneSec = 0;
  s = std::min(s, DataConfig::OffLineMaxSec);
  if (s <= 0) return;

  MergeLevelDataModule& board = LvlDM();
  const double secGold = board.secGold();
  const int boosted = board.doubleIncomeTime();
  double gold = 0;
  if (boosted <= 0) {
    gold = s * secGold;
  } else {
    const double factor = board.DoubleIncomeTNum();
    if (s <= boosted) {
      gold = s * secGold * factor;
      board.ChangeDoubleIncomeTime(-static_cast<int>(s));
    } else {
      gold = boosted * secGold * factor;
      board.ChangeDoubleIncomeTime(-boosted);
      gold += (s - boosted) * secGold;
    }
  }

  if (away <= 0) {
    SendReward(ItemType::gold, gold, false);  // back from a battle without a pause
  } else if (!Guide().IsGuideComplete()) {
    return;  // no offline pay before the guide is done
  } else if (s >= OfflinePopupMinSec) {
    Screens().ShowOffline(gold);
  } else {
    SendReward(ItemType::gold, gold, false);
  }
}

void GameManager::SaveBoxData(double num) {
  const int n =
      num == -1 ? RandomBetween(DataConfig::Box_Clone_Num_Min, DataConfig::Box_Clone_Num_Max) : static_cast<int>(num);
  const int highest = LvlDM().maxCloneLevel();
  for (int i = 0; i < n; ++i) {
    const bool lowBoard = highest - DataConfig::Box_Clone_Offset_Min <= 0;
    gunBox_.push_back(lowBoard ? 1
                               : RandomBetween(highest - DataConfig::Box_Clone_Offset_Min,
                                               highest - DataConfig::Box_Clone_Offset_Max));
  }
  SetGunBoxData();
  EventManager::Call(EventNames::OnGetGunBox, true);
}

std::optional<int> GameManager::TakeGunBox() {
  if (gunBox_.empty()) return std::nullopt;
  const int level = gunBox_.front();
  gunBox_.erase(gunBox_.begin());
  SetGunBoxData();
  return level;
}

void GameManager::SetGunBoxData() {
  std::string text;
  for (std::size_t i = 0; i < gunBox_.size(); ++i) {
    if (i > 0) text += GunBoxSeparator;
    text += std::to_string(gunBox_[i]);
  }
  PlayerData::SetString(GunBoxDataKey, text);
}

std::string GameManager::GetGunBoxData() const { return PlayerData::GetString(GunBoxDataKey, ""); }

void GameManager::CheckGunBoxData() {
  const std::string text = GetGunBoxData();
  std::size_t start = 0;
  while (!text.empty() && start <= text.size()) {
    std::size_t cut = text.find(GunBoxSeparator, start);
    if (cut == std::string::npos) cut = text.size();
    const std::string_view piece(text.data() + start, cut - start);
    start = cut + 1;
    int level = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), level);
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) {
      platform::Log::Error("GameManager: '" + std::string(GunBoxDataKey) + "' holds \"" + std::string(piece) +
                           "\", not a gun level; skipping it");
      continue;
    }
    gunBox_.push_back(LvlDM().ClampLevel("'" + std::string(GunBoxDataKey) + "'", level, 1));
  }
  SetGunBoxData();
}

}  // namespace economy
