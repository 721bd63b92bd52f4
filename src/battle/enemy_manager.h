#pragma once
// Lays out a battle level: draws the distances at which its enemies appear, spawns each as
// the point `far` ahead of the player reaches it (inside the camera's view widened by 5°
// a side), drops ammunition boxes along the road, places the finish marker after the last
// enemy, retires what the player has passed and drives every live enemy. It also answers
// the shooting code's two questions: which enemy is aimed at, and which a spread shot hits.
#include <vector>

#include "core/singleton_mono.h"
#include "platform/math.h"
#include "platform/object.h"

namespace platform {
class Node;
class Random;
}  // namespace platform

namespace battle {

class EnemyBase;

// The spawn z of every enemy, ascending: `num` a band, one band of `interalDis` after the
// other from `orginZ` + the first enemy's distance, as many whole bands as `maxDis` holds.
std::vector<float> DrawEnemyDistances(platform::Random& random, float orginZ, float maxDis, float interalDis, int num);

// The skin a model with `skinCount` skins gets for the range text "a,b": a draw from a up
// to b - 1, at most the last skin. Skin 0, with an error logged, when the range gives none.
int DrawSkin(platform::Random& random, std::string_view range, int skinCount, int levelId);

class EnemyManager final : public core::SingletonMono<EnemyManager> {
 public:
  std::vector<float> enemyDis;
  int maxNum = 0;
  int curIndex = 0;
  std::vector<platform::Handle<EnemyBase>> enemys;
  platform::Handle<platform::Node> targetObject;
  float maxRunDis = 0;
  int boxIndex = 1;
  // The boxes stood so far by their number, from 1 (slot 0 stays empty); sized for the
  // level when it starts, so a box stood later allocates nothing.
  std::vector<platform::Handle<platform::Node>> boxDic;
  bool isCheck = false;

  static constexpr float firstOffset = 12;
  // Half the camera's horizontal view angle, degrees.
  static float shootAngle();
  static float GetDisXForAngle(float dis, float angle);

  void InitEnemy(float orginZ, float maxDis, float interalDis, int num);
  EnemyBase* FindNearEnemy() const;
  // The aimed enemy last, its living neighbours within the spread range before it, in list
  // order; empty when nothing is aimed. The list is reused by the next call.
  const std::vector<EnemyBase*>& FindSanDanEnemy();
  void KillAll();
  void ReciveEnemy(EnemyBase* eb);
  void Clear();

 protected:
  void Update() override;

 private:
  void Spawn(platform::Node& player, platform::Node& far);
  void Retire(platform::Node& player);
  void DropBox(platform::Node& player, platform::Node& far);

  std::vector<EnemyBase*> sanDan_;
  float bulletDistance_ = 0;
};

}  // namespace battle
