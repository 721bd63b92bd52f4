/*
 * Keeps the player's item counts and new-player flags in memory and writes each change through to
 * PlayerData. The constructor loads both; from then on Cost is the path by which counts change,
 * clamping the value, then announcing and storing it, and SendReward builds on it. Calls to
 * screens, player and guide go through pointers that fall back to shared do-nothing objects, so
 * they are never null. The icon helpers only build resource paths.
 */
#include "economy/game_manager.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <string>

#include "core/event_manager.h"
#include "core/event_names.h"
#include "core/player_data.h"
#include "economy/uninstalled_hooks.h"
#include "platform/log.h"

namespace economy {

namespace {

using core::DataConfig;
using core::EventManager;
using core::EventNames;
using core::PlayerData;

constexpr std::string_view NewUserShootKey = "isNewUserShoot";
constexpr std::string_view NewUserMoveKey = "isNewUserMove";

// The item's name is part of the saved key, so changing what ItemTypeName returns would make saved
// counts read as their defaults.
std::string ItemKey(ItemType it) { return "Item_" + std::string(core::ItemTypeName(it)); }
// Level 3 gives "isNewUserMove_3", which is separate from the plain "isNewUserMove" flag.
std::string MoveGuideKey(int lvl) { return std::string(NewUserMoveKey) + "_" + std::to_string(lvl); }

// Only these kinds have a saved count and a change event; Cost and SendReward both rely on this
// test.
bool IsCounted(ItemType it) { return it == ItemType::gold || it == ItemType::diamon || it == ItemType::Energy; }

// Stateless: shared by every game manager.
UninstalledScreenHooks uninstalledScreens;
UninstalledBattlePlayerHooks uninstalledPlayer;
UninstalledGuideHooks uninstalledGuide;

}  // namespace

GameManager::GameManager() : screens_(&uninstalledScreens), player_(&uninstalledPlayer), guide_(&uninstalledGuide) {
  // Written straight into the map rather than through Cost, so loading raises no events and saves
  // nothing back.
  itemDic_[ItemType::gold] = GetItemNumMemory(ItemType::gold, DataConfig::DefalutGold);
  itemDic_[ItemType::Energy] = GetItemNumMemory(ItemType::Energy, DataConfig::MaxEnergyNum);
  itemDic_[ItemType::diamon] = GetItemNumMemory(ItemType::diamon, DataConfig::DefalutDiamon);
  // The store holds 1 for done while the member is true for still due, so a missing entry means a
  // new player.
  isNewUserMove = PlayerData::GetInt(NewUserMoveKey, 0) == 0;
  isNewUserShoot = PlayerData::GetInt(NewUserShootKey, 0) == 0;
  for (int i = 1; i <= DataConfig::A_Guide_Move_Level; ++i)
    isMoveGuide[i - 1] = PlayerData::GetInt(MoveGuideKey(i), 0) == 0;
}

double GameManager::GetItemNum(ItemType it, double defalut) const {
  auto found = itemDic_.find(it);
  // The default serves only kinds without an entry; a count that has dropped to 0 is returned as
  // 0.
  return found == itemDic_.end() ? defalut : found->second;
}

void GameManager::Cost(ItemType it, double num, bool isAdd) {
  // try_emplace leaves an existing count alone and returns a reference to it, which the code below
  // updates in place.
  double& count = itemDic_.try_emplace(it, 0.0).first->second;
  if (!IsCounted(it)) return;
  double value = isAdd ? count + num : num;
  // A price above the count empties it instead of failing: 50 gold and a `num` of -80 leave 0.
  if (value < 0) value = 0;
  if (it == ItemType::Energy && value > DataConfig::MaxEnergyNum) value = DataConfig::MaxEnergyNum;
  // Set before SetItemNumMemory raises the change event, so a listener that calls GetItemNum sees
  // the new count.
  count = value;
  SetItemNumMemory(it, value);
}

void GameManager::SendReward(ItemType type, double num, bool showReward) {
  if (IsCounted(type)) {
    Cost(type, num, true);
  } else if (type == ItemType::GunBox) {
    SaveBoxData(num > 1 ? num : -1);  // only amounts above 1 are taken literally
  }
  // Kinds that are neither counted nor a gun box change nothing above and get only the popup.
  if (showReward) Screens().ShowReward(type, num);
}

void GameManager::SetScreens(ScreenHooks* screens) { screens_ = screens ? screens : &uninstalledScreens; }
void GameManager::SetPlayer(BattlePlayerHooks* player) { player_ = player ? player : &uninstalledPlayer; }
void GameManager::SetGuide(GuideHooks* guide) { guide_ = guide ? guide : &uninstalledGuide; }

double GameManager::GetItemNumMemory(ItemType it, double defalut) {
  return PlayerData::GetDouble(ItemKey(it), defalut);
}

void GameManager::SetItemNumMemory(ItemType it, double num) {
  switch (it) {
    case ItemType::Energy: EventManager::Call(EventNames::OnRefreshEnergy, num); break;
    case ItemType::diamon: EventManager::Call(EventNames::OnChangeDiamon, num); break;
    case ItemType::gold: EventManager::Call(EventNames::OnChangeGold, num); break;
    default: break;
  }
  PlayerData::SetDouble(ItemKey(it), num);
}

std::string GameManager::GetElementIcon(int lvl, bool isForward) {
  std::string path;
  WriteElementIcon(lvl, isForward, path);
  return path;
}

void GameManager::WriteElementIcon(int lvl, bool isForward, std::string& out) {
  // An int of 32 bits needs at most 11 characters with its sign, so to_chars cannot run out of
  // room and its error code is not checked.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, lvl).ptr;
  // assign and append keep the string's storage when it is large enough. Level 7 with isForward
  // gives "Texture/GunIconForward/gun7".
  out.assign(isForward ? "Texture/GunIconForward/gun" : "Texture/GunIcon/gun");
  out.append(digits, end);
}

std::optional<std::string> GameManager::GetItemIcon(ItemType itemType) {
  switch (itemType) {
    case ItemType::gold: return "Texture/UI/UI_Icon_01";
    case ItemType::diamon: return "Texture/UI/UI_Icon_JB02";
    case ItemType::gun: return "Texture/GunIcon/1";
    case ItemType::Energy: return "Texture/UI/UI_Icon_JB03";
    case ItemType::GunBox: return "Texture/UI/Box_01";
    // Has no icon. Listing it instead of using a default lets compilers warn when a new kind is
    // left out.
    case ItemType::RemoveAD: break;
  }
  return std::nullopt;
}

void GameManager::SaveNewUserShoot() {
  isNewUserShoot = false;
  PlayerData::SetInt(NewUserShootKey, 1);
}

void GameManager::SaveNewUserMove() {
  isNewUserMove = false;
  PlayerData::SetInt(NewUserMoveKey, 1);
}

bool GameManager::IsMoveGuideLevel(int lvl) const {
  // The range tests come first because they guard the array index; a level outside the guide
  // answers false.
  return lvl >= 1 && lvl <= DataConfig::A_Guide_Move_Level && isMoveGuide[lvl - 1];
}

bool GameManager::IsMoveGudeLevel_Re(int lvl) { return lvl <= DataConfig::A_Guide_Move_Level; }

void GameManager::SaveGuideMoveLevel(int lvl) { SetMoveGuide(lvl, false); }
void GameManager::ResetGuideMoveLevel(int lvl) { SetMoveGuide(lvl, true); }

void GameManager::SetMoveGuide(int lvl, bool due) {
  const bool inRange = lvl >= 1 && lvl <= DataConfig::A_Guide_Move_Level;
  assert(inRange && "guide levels run from 1 to A_Guide_Move_Level: check the caller's level");
  // The assert vanishes in release builds, so this check is what keeps the index inside the array
  // there.
  if (!inRange) return;
  isMoveGuide[lvl - 1] = due;
  // Stored the other way round from the member, matching the constructor: a level still due is
  // saved as 0 and a finished one as 1.
  PlayerData::SetInt(MoveGuideKey(lvl), due ? 0 : 1);
}

}  // namespace economy
