/*
 * Builds the state reply from the running game and looks values up in it. CollectState reads the
 * engine's own figures and passes the rest to one collector for each area: the game with its
 * screens and battle, then the ads, the rating panel, the splash and the native video. Where a
 * panel or a battle is not there, its collector returns null, so the key stays in the reply.
 * FindPath follows a dotted path into the finished JSON, and AsText and MatchesExpected turn a
 * value into text or into a verdict. Nothing is kept here between calls.
 */
#include "app/driver_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/driver_ads.h"
#include "app/driver_state_screens.h"
#include "app/game_host.h"
#include "battle/battle_ui.h"
#include "battle/camera_adjust.h"
#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/player_ctrl.h"
#include "core/data_manager.h"
#include "core/player_data.h"
#include "core/sound_manager.h"
#include "economy/game_manager.h"
#include "economy/level_data_module.h"
#include "economy/merge_level_data_module.h"
#include "economy/shop_data_module.h"
#include "economy/task_data_module.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/number_text.h"
#include "platform/world/camera.h"
#include "platform/video/video_player.h"
#include "publisher/native_video_controller.h"
#include "publisher/native_video_manager.h"
#include "publisher/rate_panel_controller.h"
#include "publisher/splash_manager.h"
#include "publisher/stars_controller.h"
#include "screens/loading_scene_ui.h"
#include "screens/tips_ui.h"
#include "ui/new_user_ui.h"
#include "ui/ui_manager.h"

namespace app {

namespace {

// Scripts compare these names as text, so renaming one breaks them. A value outside the enum falls
// through to "?".
std::string_view GameStateName(core::GameState state) {
  switch (state) {
    case core::GameState::Idle: return "Idle";
    case core::GameState::Start: return "Start";
    case core::GameState::Merge: return "Merge";
    case core::GameState::Battle: return "Battle";
    case core::GameState::BattleEnd: return "BattleEnd";
  }
  return "?";
}

template <class T>
T& Module() {
  return core::DataManager::Instance().GetDataModule<T>();
}

// World figures to 1e-4, so that a script's expect lines hold whatever the build's float rounding.
double Fixed(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }
// An x of 1.23456 comes out as 1.2346.
nlohmann::json Xyz(platform::Vector3 p) { return nlohmann::json::array({Fixed(p.x), Fixed(p.y), Fixed(p.z)}); }

std::string_view BehaviorName(core::BehaviorType type) {
  switch (type) {
    case core::BehaviorType::Idle: return "Idle";
    case core::BehaviorType::Walk: return "Walk";
    case core::BehaviorType::Run: return "Run";
  }
  return "?";
}

std::string_view MoveName(battle::MoveType type) {
  switch (type) {
    case battle::MoveType::I: return "I";
    case battle::MoveType::S: return "S";
    case battle::MoveType::L: return "L";
  }
  return "?";
}

// Degrees in -180..180.
float Signed(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  // 350 gives -10 and 190 gives -170, while 180 and -180 both stay as they are.
  return degrees;
}

// What the battle HUD shows while it is open, else null.
nlohmann::json CollectHud() {
  const auto* hud = ui::UIManager::Instance().GetUI<battle::BattleUI>();
  // A screen that was opened once may still exist while hidden, so its node must be active as
  // well.
  if (!hud || !hud->GetNode().ActiveInHierarchy()) return nullptr;
  const battle::BattleUI::View v = hud->Shown();
  // The reload figure is null unless a reload runs, which keeps "not reloading" apart from a fill
  // of 0. When both lesson flags are set, the shooting lesson wins over the move hint.
  return {{"blink", v.blink},
          {"reload", v.reloading ? nlohmann::json(Fixed(v.reloadFill)) : nlohmann::json(nullptr)},
          {"flashLeft", v.flashLeft},
          {"flashRight", v.flashRight},
          {"dead", v.dead},
          {"paused", v.paused},
          {"startBtn", v.startBtn},
          {"lesson", v.shootLesson ? nlohmann::json("shoot")
                     : v.moveHint  ? nlohmann::json("move")
                                   : nlohmann::json()}};
}

// The battle as the player and the enemy manager hold it; null outside a battle.
nlohmann::json CollectBattle(const economy::GameManager& game) {
  // The state can already be Battle while the player has no body yet; the check on body below
  // covers that moment with null too.
  if (game.gState != core::GameState::Battle) return nullptr;
  battle::PlayerCtrl* player = battle::PlayerCtrl::Instance();
  platform::Node* body = player->Player();
  if (!body) return nullptr;
  nlohmann::json b = nlohmann::json::object();
  b["isStart"] = player->IsStart();
  b["pos"] = Xyz(body->Position());
  b["hp"] = player->hp;
  b["maxHp"] = player->maxHp;
  b["curBulletNum"] = player->curBulletNum;
  b["total"] = player->total;
  b["shouLeiNum"] = player->shouLeiNum;
  b["isReloading"] = player->isReloading;
  b["fireTime"] = Fixed(player->fireTime);
  b["levelProcess"] = Fixed(player->LevelProcess());
  b["killNum"] = player->KillNum();
  // Null means no gun in hand, which differs from a clip of 0.
  b["clip"] = player->curGun ? nlohmann::json(player->curGun->clip()) : nlohmann::json(nullptr);
  b["hpDesc"] = player->hpDesc();
  b["isResuscitate"] = player->isResuscitate;
  b["hud"] = CollectHud();
  b["indexScene"] = static_cast<int>(player->indexScene);
  b["gunId"] = player->curGun ? nlohmann::json(player->curGun->ID()) : nlohmann::json(nullptr);
  // Euler angles may come as 0 to 360, so a slight tilt the other way could read 359; Signed makes
  // that -1. Without a camera the roll is 0.
  b["cameraRoll"] = Fixed(player->mCamera.Get() ? Signed(player->mCamera->GetNode().LocalEulerAngles().z) : 0.0f);
  b["gunX"] = Fixed(player->gunTypes.Get() ? player->gunTypes->LocalPosition().x : 0.0f);
  b["viewAngle"] = Fixed(battle::CameraAdjust::ViewAngle());

  battle::EnemyManager& manager = *battle::EnemyManager::Instance();
  nlohmann::json dis = nlohmann::json::array();
  for (float z : manager.enemyDis) dis.push_back(Fixed(z));
  b["enemyDis"] = std::move(dis);
  b["curIndex"] = manager.curIndex;
  nlohmann::json enemies = nlohmann::json::array();
  // The aimed enemy, as its index in `enemies`: what a shot now would hit.
  const battle::EnemyBase* aimed = manager.FindNearEnemy();
  // Stays null when nothing is aimed at, or when the aimed enemy is not in the list.
  b["aimed"] = nullptr;
  for (const auto& handle : manager.enemys) {
    battle::EnemyBase* e = handle.Get();
    // A handle whose enemy is gone yields null and is left out.
    if (!e) continue;
    // The array's size before the push is the index this enemy is about to get. Skipped handles
    // are therefore not counted: with the first handle empty, the second enemy has index 0.
    if (e == aimed) b["aimed"] = enemies.size();
    enemies.push_back({{"pos", Xyz(e->GetNode().Position())},
                       {"hp", e->Hp()},
                       {"maxHp", e->MaxHp()},
                       {"behaviorType", BehaviorName(e->BehaviorType())},
                       {"mType", MoveName(e->Move())},
                       {"isBig", e->IsBig()},
                       {"isBomb", e->IsBomb()},
                       {"isDied", e->IsDied()},
                       {"isAtking", e->IsAtking()}});
  }
  b["enemies"] = std::move(enemies);
  nlohmann::json boxes = nlohmann::json::array();
  // A taken box goes back to the pool and may stand again as a later one: each once.
  std::vector<const platform::Node*> listed;
  for (const auto& box : manager.boxDic) {
    const platform::Node* node = box.Get();
    // Three things drop a box: an empty handle, a node switched off, and a node listed before. The
    // search is linear over the boxes listed so far.
    if (!node || !node->ActiveSelf() || std::find(listed.begin(), listed.end(), node) != listed.end()) continue;
    listed.push_back(node);
    boxes.push_back(Xyz(node->Position()));
  }
  b["boxes"] = std::move(boxes);
  platform::Node* target = manager.targetObject.Get();
  // A target that exists but is switched off counts as no target.
  b["target"] = target && target->ActiveSelf() ? Xyz(target->Position()) : nlohmann::json(nullptr);
  return b;
}

// Calls visit for 1..last in the order their decimal names sort (1, 10, 100, 11, ...): an
// object keyed by those names is then built by appending, not by a search per key.
template <class Visit>
void InKeyOrder(int last, Visit&& visit, int from = 0) {
  // The top level starts at 1, since 0 is not visited and no name begins with it. Deeper levels
  // start at 0 to reach names such as 10.
  for (int digit = from == 0 ? 1 : 0; digit <= 9; ++digit) {
    // Worked out in long long, so that ten times a large int cannot overflow before the comparison
    // with last.
    const long long n = static_cast<long long>(from) * 10 + digit;
    // Later digits only give larger numbers, so this level is finished. A last of 0 or less ends
    // here without a visit.
    if (n > last) return;
    visit(static_cast<int>(n));
    // Longer names with the same beginning follow at once. With last 12 the calls are 1, 10, 11,
    // 12, 2, 3 and so on up to 9; below 1 the number 13 ends the level, below 2 the number 20
    // does.
    InKeyOrder(last, visit, static_cast<int>(n));
  }
}

// The game's own figures; they exist once the game is installed into the engine.
void CollectGame(nlohmann::json& s, platform::Engine&) {
  using core::ItemType;
  economy::GameManager& game = economy::GameManager::Instance();
  s["gameState"] = GameStateName(game.gState);
  s["gold"] = game.GetItemNum(ItemType::gold, 0);
  s["diamonds"] = game.GetItemNum(ItemType::diamon, 0);
  s["energy"] = game.GetItemNum(ItemType::Energy, 0);
  s["runEnergyTime"] = game.RunEnergyTime();
  s["autoMergeTime"] = game.AutoMergeTime();
  s["gunBox"] = game.gunBox();

  s["screens"] = ui::UIManager::Instance().OpenScreenNames();
  // Writes its own keys straight into s, each of them null while its screen is hidden.
  CollectMetaScreens(s);
  // Set before the lookup, so the key is there when no tip is showing. The same pattern serves the
  // loading figure below.
  s["prompt"] = nullptr;
  if (const auto* tips = ui::UIManager::Instance().GetUI<screens::TipsUI>())
    if (std::string shown = tips->ShownText(); !shown.empty()) s["prompt"] = shown;
  // The loading bar's whole percent while the loading screen shows.
  s["loading"] = nullptr;
  if (const auto* loading = ui::UIManager::Instance().GetUI<screens::LoadingSceneUI>();
      loading && loading->GetNode().ActiveInHierarchy())
    s["loading"] = loading->ShownPercent();

  // The merge-board guide: the step shown last and which steps are stored as done.
  nlohmann::json steps = nlohmann::json::array();
  // LastStep is included, so the array holds LastStep + 1 entries and its index is the step
  // number.
  for (int i = 0; i <= ui::NewUserUI::LastStep; ++i)
    steps.push_back(core::PlayerData::GetInt(ui::NewUserUI::StepKey(i), 0));
  s["guide"] = {
      {"complete", ui::NewUserUI::isCompleteGuide()}, {"shown", ui::NewUserUI::curGuideIndex()}, {"steps", steps}};

  // The sound manager may not exist yet. The stored settings then stand in for it, with 1 as the
  // default for both.
  const core::SoundManager* sound = core::SoundManager::Instance();
  s["soundState"] = sound ? sound->GetSoundState() : core::PlayerData::GetInt("SoundState", 1);
  s["vibrateState"] = sound ? (sound->GetVibrateState() ? 1 : 0) : core::PlayerData::GetInt("VibrateState", 1);

  s["level"] = Module<economy::LevelDataModule>().GetNowLevel();
  economy::MergeLevelDataModule& board = Module<economy::MergeLevelDataModule>();
  nlohmann::json cells = nlohmann::json::array();
  // The grid counts from 1 but the JSON array from 0, so "board.3" is grid cell 4.
  for (int i = 1; i <= economy::MergeLevelDataModule::gridNum; ++i) cells.push_back(board.GetElementLevelGrid(i));
  s["board"] = std::move(cells);
  s["maxMergeLevel"] = board.maxMergeLevel();
  s["curUseGunLevel"] = board.curUseGunLevel();
  s["secGold"] = board.secGold();
  s["doubleIncomeTime"] = board.doubleIncomeTime();
  s["dropGunCacheCount"] = board.DropGunCacheCount();

  economy::ShopDataModule& shop = Module<economy::ShopDataModule>();
  nlohmann::json::object_t bought;
  // Only levels bought at least once get a key, so a path to any other level finds nothing.
  InKeyOrder(shop.maxCanMergeLevel(), [&](int lvl) {
    // The hint at the end is right because InKeyOrder delivers the keys in the map's own order. In
    // another order the map would still be correct, but each insert would need a search.
    if (int times = shop.GetBuyElementTimes(lvl); times > 0) bought.emplace_hint(bought.end(), std::to_string(lvl), times);
  });
  s["buyElementTimes"] = std::move(bought);

  economy::TaskDataModule& tasks = Module<economy::TaskDataModule>();
  nlohmann::json::object_t states;
  // Unlike the purchases above, every task number up to the maximum gets a key, with its state as
  // a number.
  InKeyOrder(tasks.maxTaskNum(), [&](int id) {
    states.emplace_hint(states.end(), std::to_string(id), static_cast<int>(tasks.GetTaskState(id)));
  });
  s["tasks"] = std::move(states);
  s["battle"] = CollectBattle(game);
}

// The rating panel while it is open: its page, the stars given, an upload running, its tip.
nlohmann::json CollectRatePanel() {
  // The panel registers itself as Current, so null here means that none is open. The stars are a
  // separate object and may be missing, in which case the score is 0.
  const publisher::RatePanelController* panel = publisher::RatePanelController::Current();
  if (!panel) return nullptr;
  const publisher::StarsController* stars = publisher::StarsController::Instance();
  return {{"page", panel->CurrentType() == publisher::RatePanelType::RatePanel ? "RatePanel" : "Suggestion"},
          {"score", stars ? stars->Score() : 0},
          {"sending", panel->Sending()},
          {"tip", panel->Tip()}};
}

nlohmann::json CollectNativeVideo() {
  // The slot can exist without a player or a loaded video. Those fields then fall back to false, 0
  // or empty text, so the object keeps the same keys.
  const publisher::NativeVideoController* slot = publisher::NativeVideoController::Current();
  if (!slot) return nullptr;
  const platform::VideoPlayer* player = slot->Player();
  const auto& info = slot->Info();
  return {{"showing", slot->Showing()},
          {"playing", player && player->IsPlaying()},
          {"frames", player ? player->FramesShown() : 0},
          {"title", info ? info->Titles : ""},
          {"package", info ? info->Package : ""},
          {"fromLastShowCount", slot->FromLastShowCount()},
          {"cached", publisher::NativeVideoManager::CachedCount()}};
}

// The launch splash while it shows: its countdown, sponsor line and button picture.
nlohmann::json CollectSplash() {
  const publisher::SplashManager* splash = publisher::SplashManager::Current();
  if (!splash || !splash->Showing()) return nullptr;
  return {{"countdown", splash->CountdownShown()},
          {"sponsored", splash->SponsoredShown()},
          {"button", splash->ButtonShown()}};
}

}  // namespace

nlohmann::json CollectState(GameHost& host) {
  nlohmann::json s = nlohmann::json::object();
  s["running"] = host.Running();
  s["clock"] = host.NowTicks();
  // A game that is not running gets only the two keys above. The engine and the game's singletons
  // are touched only past this point.
  if (!host.Running()) return s;
  platform::Engine& engine = host.GetEngine();
  s["scene"] = engine.GetScenes().ActiveScene().Name();
  s["timeScale"] = engine.GetTime().timeScale;
  s["frameCount"] = engine.GetTime().frameCount;
  CollectGame(s, engine);
  s["ads"] = CollectAds(engine);
  s["ratePanel"] = CollectRatePanel();
  s["splash"] = CollectSplash();
  s["nativeVideo"] = CollectNativeVideo();
  return s;
}

// Returns a pointer into state, so it is valid only as long as that object lives unchanged. For
// "battle.enemies.0.hp" it steps through two object keys, array index 0 and one more key.
const nlohmann::json* FindPath(const nlohmann::json& state, const std::string& path) {
  const nlohmann::json* node = &state;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t dot = path.find('.', start);
    std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (node->is_object()) {
      auto it = node->find(part);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else if (node->is_array()) {
      std::size_t index = 0;
      auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
      // The whole part must be a number within the array. "1x", "-1" and an index equal to the
      // size all give null.
      if (ec != std::errc() || end != part.data() + part.size() || index >= node->size()) return nullptr;
      node = &(*node)[index];
    } else {
      // The path goes on although a plain value or null was reached, as with "battle.hp" outside a
      // battle.
      return nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return node;
}

// Strings come without their quotes, and everything else as JSON, so a null value reads null and a
// flag reads true or false.
std::string AsText(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

bool MatchesExpected(const nlohmann::json& actual, const std::string& expected) {
  if (actual.is_number()) {
    double want = 0;
    auto [end, ec] = platform::ReadDouble(expected.data(), expected.data() + expected.size(), want);
    // Only text that is a number from start to end is compared as one. Anything else falls through
    // to the text comparison.
    if (ec == std::errc() && end == expected.data() + expected.size()) {
      double got = actual.get<double>();
      // The tolerance grows with the expected value but never drops below 1e-9: for 0.5 it is
      // 1e-9, for 250 it is 2.5e-7.
      return std::abs(got - want) <= 1e-9 * std::max(1.0, std::abs(want));
    }
  }
  return AsText(actual) == expected;
}

}  // namespace app
