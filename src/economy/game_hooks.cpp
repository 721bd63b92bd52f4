/*
 * Stands in for the screens, the battle's player and the guide when none of them exist. Actions go
 * through one helper that logs what was left out, while the queries return fixed answers without
 * logging. Callbacks handed in are dropped unrun, so a flow that waits for one stops there.
 */
#include "economy/game_hooks.h"

#include <string>

#include "platform/log.h"

namespace economy {

namespace {
void Skipped(std::string_view what) {
  platform::Log::Warning("GameManager: no game is installed; " + std::string(what) + " is skipped");
}
}  // namespace

void UninstalledGameHooks::OpenMainUI() { Skipped("opening MainUI"); }
void UninstalledGameHooks::CloseMainUI() { Skipped("closing MainUI"); }
void UninstalledGameHooks::OpenAddEnergyUI() { Skipped("opening AddEnergyUI"); }
void UninstalledGameHooks::CloseWeapUI() { Skipped("closing WeapUI"); }
void UninstalledGameHooks::OpenBattleUI() { Skipped("opening BattleUI"); }
void UninstalledGameHooks::CloseBattleUI() { Skipped("closing BattleUI"); }
void UninstalledGameHooks::OpenLoadingSceneUI() { Skipped("opening LoadingSceneUI"); }
// Neither the load nor `complete` is touched, so the steps a caller placed in `complete` do not
// happen.
void UninstalledGameHooks::StartLoading(std::shared_ptr<platform::AsyncOperation>, std::function<void()>, bool) {
  Skipped("the loading screen");
}
void UninstalledGameHooks::CloseAll() { Skipped("closing all screens"); }
// The screen is what would pay the gold and diamonds and run `close`; here none of that takes
// place.
void UninstalledGameHooks::ShowBattleEnd(int, double, double, std::function<void()>) { Skipped("BattleEndUI"); }
void UninstalledGameHooks::ShowOffline(double) { Skipped("OfflineUI"); }
// Only the popup is skipped and the kind logged; nothing is counted or taken back here.
void UninstalledGameHooks::ShowReward(core::ItemType type, double) {
  Skipped("RewardUI for " + std::string(core::ItemTypeName(type)));
}
void UninstalledGameHooks::RandSceneType() { Skipped("choosing the battle scene"); }
// A fixed name rather than an empty one, so a caller still has a scene name to use.
std::string UninstalledGameHooks::BattleSceneName() { return "Battle"; }
void UninstalledGameHooks::InitPlayer() { Skipped("the player's set-up"); }
void UninstalledGameHooks::PauseRun() { Skipped("stopping the run"); }
float UninstalledGameHooks::LevelProcess() { return 0; }
void UninstalledGameHooks::InitAnimation() { Skipped("the win animation"); }
void UninstalledGameHooks::ClearBattle() { Skipped("clearing the battle"); }
void UninstalledGameHooks::InitGuide() { Skipped("the guide's set-up"); }
// Together with IsGuideComplete this describes a finished guide: no step is current, so code that
// asks first takes its normal path.
bool UninstalledGameHooks::IsGuide(int) { return false; }
bool UninstalledGameHooks::IsGuideComplete() { return true; }
void UninstalledGameHooks::ShowGuide(int, platform::Node*) { Skipped("showing a guide step"); }
void UninstalledGameHooks::ShowGuideDrag(int, platform::Node*, platform::Node*) { Skipped("showing a guide step"); }
void UninstalledGameHooks::CloseGuide() { Skipped("closing the guide step"); }

}  // namespace economy
