/*
 * Answers the game manager's calls to screens, battle player and guide when no game is installed.
 * The actions hand a short phrase to Skipped, which logs it as a warning, and ignore the rest of
 * their arguments. The queries log nothing and return fixed values, so a caller that asks gets a
 * usable answer and carries on.
 */
#include "economy/uninstalled_hooks.h"

#include <string>
#include <string_view>

#include "platform/log.h"

namespace economy {

namespace {
// The phrase has to read well before "is skipped", as in "opening MainUI is skipped".
void Skipped(std::string_view what) {
  platform::Log::Warning("GameManager: no game is installed; " + std::string(what) + " is skipped");
}
}  // namespace

void UninstalledScreenHooks::OpenMainUI() { Skipped("opening MainUI"); }
void UninstalledScreenHooks::CloseMainUI() { Skipped("closing MainUI"); }
void UninstalledScreenHooks::OpenAddEnergyUI() { Skipped("opening AddEnergyUI"); }
void UninstalledScreenHooks::CloseWeapUI() { Skipped("closing WeapUI"); }
void UninstalledScreenHooks::OpenBattleUI() { Skipped("opening BattleUI"); }
void UninstalledScreenHooks::CloseBattleUI() { Skipped("closing BattleUI"); }
void UninstalledScreenHooks::OpenLoadingSceneUI() { Skipped("opening LoadingSceneUI"); }
// The `complete` callback is dropped without being run, so whatever a caller puts off until the
// load ends does not happen here.
void UninstalledScreenHooks::StartLoading(std::shared_ptr<platform::AsyncOperation>, std::function<void()>, bool) {
  Skipped("the loading screen");
}
void UninstalledScreenHooks::CloseAll() { Skipped("closing all screens"); }
// `close` is dropped in the same way, so steps tied to the closing of this screen do not run.
void UninstalledScreenHooks::ShowBattleEnd(int, double, double, std::function<void()>) { Skipped("BattleEndUI"); }
void UninstalledScreenHooks::ShowOffline(double) { Skipped("OfflineUI"); }
void UninstalledScreenHooks::ShowReward(core::ItemType type, double) {
  Skipped("RewardUI for " + std::string(core::ItemTypeName(type)));
}

void UninstalledBattlePlayerHooks::RandSceneType() { Skipped("choosing the battle scene"); }
// A fixed name, since RandSceneType above chooses nothing.
std::string UninstalledBattlePlayerHooks::BattleSceneName() { return "Battle"; }
void UninstalledBattlePlayerHooks::InitPlayer() { Skipped("the player's set-up"); }
void UninstalledBattlePlayerHooks::PauseRun() { Skipped("stopping the run"); }
float UninstalledBattlePlayerHooks::LevelProcess() { return 0; }
void UninstalledBattlePlayerHooks::InitAnimation() { Skipped("the win animation"); }
void UninstalledBattlePlayerHooks::ClearBattle() { Skipped("clearing the battle"); }

void UninstalledGuideHooks::InitGuide() { Skipped("the guide's set-up"); }
// No index counts as a guide step, which agrees with IsGuideComplete returning true: callers find
// no guide to wait for.
bool UninstalledGuideHooks::IsGuide(int) { return false; }
bool UninstalledGuideHooks::IsGuideComplete() { return true; }
void UninstalledGuideHooks::ShowGuide(int, platform::Node*) { Skipped("showing a guide step"); }
void UninstalledGuideHooks::ShowGuideDrag(int, platform::Node*, platform::Node*) { Skipped("showing a guide step"); }
void UninstalledGuideHooks::CloseGuide() { Skipped("closing the guide step"); }

}  // namespace economy
