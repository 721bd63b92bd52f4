/*
 * Drives the bar from empty to full while a scene loads, then closes the screen and runs the
 * caller's action. The Loading routine moves the bar each frame towards Goal, which also starts
 * PreLoadEnemies once the scene is done. The two routines meet in preLoadEnemyNum, which is not
 * reset between loads, so once the pool is filled later battle loads follow the scene alone.
 */
#include "screens/loading_scene_ui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/pool_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "ui/ui_manager.h"

namespace screens {

namespace {
constexpr const char* LoadingRoutine = "Loading";
constexpr const char* PreLoadRoutine = "PreLoadEnemy";
constexpr float SceneShare = 0.4f;
constexpr float PoolShare = 0.6f;
constexpr float FillPerSecond = 2;
constexpr double CloseDelay = 0.1;

// The look variants under the enemy's first child, 1 to count - 1: exactly one shows.
void PickLook(platform::Node& enemy) {
  if (enemy.ChildCount() == 0) return;
  platform::Node& looks = *enemy.Child(0);
  const int count = static_cast<int>(looks.ChildCount());
  if (count < 2) return;
  const int pick = platform::Engine::Current().GetRandom().Range(1, count);
  // Child 0 is not a variant and keeps its state; with two children the pick can only be 1.
  for (int i = 1; i < count; ++i) looks.Child(static_cast<std::size_t>(i))->SetActive(i == pick);
}
}  // namespace

void LoadingSceneUI::OnCreate() {
  CheckObjDic(GetNode());
  mapTitle = RequireChildElement<platform::widgets::Text>("MapTitleText");
  processT = RequireChildElement<platform::widgets::Text>("ProcessText");
  process = RequireChildElement<platform::widgets::Image>("Process");
  MapIconCircle = RequireChildElement<platform::widgets::Image>("MapIconCircle");
}

void LoadingSceneUI::OnOpen() {
  SetProcess(0);
  ui::UIManager::Instance().CloseAll();
}

void LoadingSceneUI::SetProcess(float p) {
  shown_ = p;
  if (process) process->SetFillAmount(p);
  if (MapIconCircle) MapIconCircle->SetFillAmount(p);
  if (!processT) return;
  // Appended: GCC 12 at -O3 warns falsely about "literal" + std::to_string.
  std::string text = "(";
  text += std::to_string(PercentOf(p));
  text += "%)";
  processT->text = std::move(text);
}

int LoadingSceneUI::PercentOf(float p) {
  // The fraction is dropped (0.999 shows 99); the small allowance keeps a float such as
  // 0.29f from showing 28.
  return static_cast<int>(std::floor(static_cast<double>(p) * 100.0 + 1e-4));
}

void LoadingSceneUI::StartLoading(std::shared_ptr<platform::AsyncOperation> op, std::function<void()> complete,
                                  bool isBattle) {
  asyn = std::move(op);
  completeAc = std::move(complete);
  isPreLoad = isBattle && preLoadEnemyNum < preLoadEnemyTotal;
  // A load started while the bar still runs replaces it, so two routines never write the bar in
  // turn.
  StopRoutine(LoadingRoutine);
  StartRoutine(Loading(), LoadingRoutine);
}

float LoadingSceneUI::Goal() {
  const float scene = asyn ? asyn->Progress() : 1.0f;
  if (!isPreLoad) return scene;
  // Also restarts a fill that a hidden screen cut short, which would hold the bar for ever.
  if (scene >= 1 && preLoadEnemyNum < preLoadEnemyTotal && !IsRoutineRunning(preLoadRoutine_))
    preLoadRoutine_ = StartRoutine(PreLoadEnemies(), PreLoadRoutine);
  // With the scene done and 10 of 20 enemies counted, this gives 0.4 + 0.5 * 0.6 = 0.7.
  return scene * SceneShare + static_cast<float>(preLoadEnemyNum) / static_cast<float>(preLoadEnemyTotal) * PoolShare;
}

platform::Routine LoadingSceneUI::Loading() {
  const platform::FrameTime& time = platform::Engine::Current().GetTime();
  float p = 0;
  while (true) {
    // Goal caps the step: at 0.05 s a frame the bar gains 0.1 at most, and less when the load is
    // behind.
    p = std::min(p + FillPerSecond * static_cast<float>(time.unscaledDeltaTime), Goal());
    SetProcess(p);
    if (p >= 1) break;
    co_await platform::WaitFrame{};
  }
  co_await platform::WaitRealSeconds{CloseDelay};
  // Closing stops this routine at its next wait, so the action is taken out first.
  auto complete = std::exchange(completeAc, nullptr);
  // No wait may be put after this line, or the closed screen would stop before the action runs.
  ui::UIManager::Instance().Close<LoadingSceneUI>();
  if (complete) complete();
}

platform::Routine LoadingSceneUI::PreLoadEnemies() {
  isStartPreLoad = true;
  const std::string path = std::string(EnemyPoolPath) + EnemyPoolName;
  const bool exists = platform::Engine::Current().GetResources().Has(path);
  if (!exists) platform::Log::Info("enemy pool: " + path + " does not exist yet; the pool fill only counts");
  std::vector<platform::Handle<platform::Node>> taken;
  while (preLoadEnemyNum < preLoadEnemyTotal) {
    if (exists)
      if (platform::Node* enemy = core::PoolManager::Instance().GetPool(EnemyPoolPath, EnemyPoolName, {})) {
        PickLook(*enemy);
        taken.emplace_back(enemy);
      }
    // Counted even when nothing was taken; otherwise the bar could not reach full without the
    // prefab.
    ++preLoadEnemyNum;
    if (preLoadEnemyNum < preLoadEnemyTotal) co_await platform::WaitFrame{};
  }
  // Handed back together at the end: an enemy returned inside the loop could be the one the next
  // GetPool gives out, and the pool would not grow.
  for (const auto& enemy : taken) core::PoolManager::Instance().AddPool(enemy.Get());
}

}  // namespace screens
