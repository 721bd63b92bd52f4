#pragma once
// Covers the screen while a scene loads: a filled bar, a filled circle and the percentage.
// The first battle load of a run also fills the enemy pool, counted into the bar: scene
// progress makes 40 % of it, the enemies taken the other 60 %. The bar never moves faster
// than empty to full in half a second. It stays over the scene change (CloseAll spares it)
// and closes itself once full, then runs the completion action.
//
// It leaves the load's allowSceneActivation as the caller set it: a held load keeps the bar
// below its 90 % share until the caller lets the scene in. Its timing is real time, so a
// load started while the game is paused still finishes.
#include <functional>
#include <memory>
#include <vector>

#include "platform/node.h"
#include "platform/routine.h"
#include "platform/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/ui_base.h"

namespace screens {

class LoadingSceneUI final : public ui::UIBase {
 public:
  static constexpr const char* EnemyPoolPath = "Prefabs/Enemy/";
  static constexpr const char* EnemyPoolName = "Enemy1";

  // Shows the load's progress and runs `complete` once the bar is full; `isBattle` marks a
  // battle load (the first one of the run fills the enemy pool).
  void StartLoading(std::shared_ptr<platform::AsyncOperation> asyn, std::function<void()> complete, bool isBattle);
  // Progress 0..1 on the bar, the circle and the "({0}%)" text.
  void SetProcess(float p);

  bool IsKeptByCloseAll() const override { return true; }

  float Shown() const { return shown_; }
  // The whole percent the text shows.
  int ShownPercent() const { return PercentOf(shown_); }
  static int PercentOf(float p);
  int PreLoadEnemyNum() const { return preLoadEnemyNum; }
  bool IsStartPreLoad() const { return isStartPreLoad; }

 protected:
  void OnCreate() override;
  void OnOpen() override;

 private:
  platform::Routine Loading();
  platform::Routine PreLoadEnemies();
  float Goal();

  platform::widgets::Text* mapTitle = nullptr;
  platform::widgets::Text* processT = nullptr;
  platform::widgets::Image* process = nullptr;
  platform::widgets::Image* MapIconCircle = nullptr;
  std::shared_ptr<platform::AsyncOperation> asyn;
  std::function<void()> completeAc;
  int preLoadEnemyTotal = 20;
  int preLoadEnemyNum = 0;
  bool isPreLoad = false;
  bool isStartPreLoad = false;
  float shown_ = 0;
  platform::RoutineId preLoadRoutine_ = 0;
};

}  // namespace screens
