/*
 * Populates a level as the player advances and answers which enemy to aim at. InitEnemy draws all
 * enemy distances at once; Update then spawns those the far marker has reached, retires those the
 * player has passed, runs the rest and lays ammunition boxes. The enemys list ties this together:
 * enemies come back through ReciveEnemy and can shrink it in the middle of a loop. InitEnemy
 * resets the counters but not the lists, so Clear belongs between two levels.
 */
#include "battle/enemy_manager.h"

#include <algorithm>
#include <cmath>

#include "battle/camera_adjust.h"
#include "battle/enemy_base.h"
#include "battle/ground.h"
#include "battle/level_text.h"
#include "battle/player_ctrl.h"
#include "core/data_config.h"
#include "core/data_manager.h"
#include "core/pool_manager.h"
#include "economy/level_data_module.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"

namespace battle {

namespace {

using core::DataConfig;

constexpr const char* ObjectPath = "Prefabs/Enemy/";
constexpr const char* EnemyModel = "Enemy1";
constexpr float EnemyHeight = -1.48f;
constexpr float TargetBeyondFar = 10;
constexpr float FarthestAim = 10000;

const config::Level_Item& CurLevel() {
  return core::DataManager::Instance().GetDataModule<economy::LevelDataModule>().GetCurLevel();
}

// Slots for the boxes of a road `maxDis` long, one every `bulletDistance` past the first
// enemy's distance, and slot 0; a longer road than the cap grows the list as it goes.
std::size_t BoxSlots(float maxDis, float bulletDistance) {
  constexpr float Cap = 4096;
  // The clamp also keeps a road shorter than EnemyFirstDis from casting a negative float to an
  // unsigned size. With 480 units past that distance and boxes 60 apart this gives 8, so 10 slots.
  // The caller has checked that bulletDistance is positive.
  const float boxes = std::clamp((maxDis - DataConfig::EnemyFirstDis) / bulletDistance, 0.0f, Cap);
  return static_cast<std::size_t>(boxes) + 2;
}

}  // namespace

std::vector<float> DrawEnemyDistances(platform::Random& random, float orginZ, float maxDis, float interalDis, int num) {
  std::vector<float> dis;
  // Rejects a zero interval before the division below; the caller sees an empty level.
  if (interalDis <= 0 || num <= 0) return dis;
  // Only whole rows count: a maxDis of 100 with interval 30 and num 2 gives 3 rows and 6
  // distances, the rows starting 0, 30 and 60 past the first enemy's distance.
  const int rows = static_cast<int>(maxDis / interalDis);
  dis.reserve(static_cast<std::size_t>(std::max(rows, 0) * num));
  for (int i = 0; i < rows; ++i)
    for (int n = 0; n < num; ++n) {
      const float base = static_cast<float>(i) * interalDis + (DataConfig::EnemyFirstDis + orginZ);
      dis.push_back(random.Range(base, base + interalDis));
    }
  // Spawn looks only at the next entry, so an unsorted one would hold back nearer enemies behind
  // it.
  std::sort(dis.begin(), dis.end());
  return dis;
}

int DrawSkin(platform::Random& random, std::string_view range, int skinCount, int levelId) {
  if (const auto ab = ParseIntPair(range)) {
    const int low = ab->first + 1;
    // The second number is exclusive and cut to the skins present. With 4 skins, the pair 0 and 3
    // draws skin 0 to 2, and the pair 1 and 9 draws 1 to 3. An empty or negative range falls
    // through to the error.
    const int high = std::min(ab->second + 1, skinCount + 1);
    if (low >= 1 && low < high) return random.Range(low, high) - 1;
  }
  platform::Log::Error("Level_Item " + std::to_string(levelId) + ": EnemyIndexRange \"" + std::string(range) +
                       "\" gives no skin of the " + std::to_string(skinCount) + " the enemy has; using skin 0");
  return 0;
}

// Half the view angle, because aiming measures to either side of straight ahead.
float EnemyManager::shootAngle() { return CameraAdjust::ViewAngle() * 0.5f; }

float EnemyManager::GetDisXForAngle(float dis, float angle) {
  // Half the width seen at a distance: 45 degrees at 10 units gives 10. The angle has to stay
  // below 90, where the tangent has no value.
  return std::tan(angle * 3.14159265358979f / 180.0f) * dis;
}

void EnemyManager::InitEnemy(float orginZ, float maxDis, float interalDis, int num) {
  maxRunDis = maxDis;
  curIndex = 0;
  const config::Level_Item& level = CurLevel();
  if (interalDis <= 0)
    platform::Log::Error("Level_Item " + std::to_string(level.ID()) +
                         ": EnemyDistance must be positive; the level has no enemy");
  enemyDis = DrawEnemyDistances(platform::Engine::Current().GetRandom(), orginZ, maxDis, interalDis, num);
  maxNum = static_cast<int>(enemyDis.size());
  // Puts the first box one bulletDistance past EnemyFirstDis; slot 0 of boxDic stays empty.
  boxIndex = 1;
  bulletDistance_ = level.BulletDistance();
  if (bulletDistance_ <= 0)
    platform::Log::Error("Level_Item " + std::to_string(level.ID()) +
                         ": BulletDistance must be positive; the level has no ammunition box");
  else
    boxDic.reserve(BoxSlots(maxDis, bulletDistance_));
  isCheck = true;
  // With no enemy there is no last one to place the finish after: it stands at the level's
  // end, where the progress reaches 1, so that the level can still be won.
  if (maxNum == 0) {
    platform::Log::Warning("Level_Item " + std::to_string(level.ID()) +
                           " has no enemy; the finish marker stands at the level's end");
    targetObject = core::PoolManager::Instance().GetPool(ObjectPath, "Target",
                                                         {0, 0, orginZ + DataConfig::EnemyFirstDis + maxDis});
  }
}

void EnemyManager::Update() {
  if (!isCheck) return;
  platform::Node* player = PlayerCtrl::Instance()->Player();
  platform::Node* far = PlayerCtrl::Instance()->far.Get();
  if (!player || !far) return;
  Spawn(*player, *far);
  Retire(*player);
  // Uses an index with both bounds because an enemy may leave the list during its own update,
  // which would invalidate an iterator.
  const std::size_t count = enemys.size();
  for (std::size_t i = 0; i < count && i < enemys.size(); ++i)
    if (EnemyBase* enemy = enemys[i].Get()) enemy->RunUpdate();
  DropBox(*player, *far);
}

void EnemyManager::Spawn(platform::Node& player, platform::Node& far) {
  if (curIndex >= maxNum) return;
  const platform::Vector3 farPos = far.Position();
  const float z = enemyDis[static_cast<std::size_t>(curIndex)];
  // Spawns at most one enemy a frame; if the far marker passes several distances at once, the rest
  // follow on later frames.
  if (farPos.z < z) return;
  platform::Random& random = platform::Engine::Current().GetRandom();
  const platform::Vector3 playerPos = player.Position();
  float x = playerPos.x;
  // The first enemy stands in the player's own line. Later ones spread around the far marker's x,
  // wider the further ahead they are: 20 units ahead at a total of 45 degrees gives 20 to each
  // side.
  if (curIndex > 0) {
    const float w = GetDisXForAngle(z - playerPos.z, shootAngle() + DataConfig::CloneEnemeyOffsetX);
    x = random.Range(farPos.x - w, farPos.x + w);
  }
  platform::Node* model = core::PoolManager::Instance().GetPool(ObjectPath, EnemyModel, {x, EnemyHeight, z});
  if (model) {
    if (model->ChildCount() > 1) {
      platform::Node& body = *model->Child(1);
      const int skins = static_cast<int>(body.ChildCount()) - 1;
      const config::Level_Item& level = CurLevel();
      // DrawSkin counts from 0, but the body's child 0 is no skin, hence the added 1. The loop
      // leaves just the chosen skin active.
      const std::size_t chosen =
          static_cast<std::size_t>(DrawSkin(random, level.EnemyIndexRange(), skins, level.ID())) + 1;
      for (std::size_t i = 1; i < body.ChildCount(); ++i) body.Child(i)->SetActive(i == chosen);
    }
    EnemyBase* enemy = model->GetComponent<EnemyBase>();
    if (!enemy) enemy = model->AddComponent<EnemyBase>();
    enemys.emplace_back(enemy);
  }
  // Advances even when the pool gave no model, so one failed spawn cannot block the later enemies
  // or the finish marker.
  curIndex += 1;
  if (curIndex >= maxNum)
    targetObject =
        core::PoolManager::Instance().GetPool(ObjectPath, "Target", {farPos.x, 0, farPos.z + TargetBeyondFar});
}

void EnemyManager::Retire(platform::Node& player) {
  const float playerZ = player.Position().z;
  for (auto it = enemys.begin(); it != enemys.end();) {
    EnemyBase* enemy = it->Get();
    if (!enemy) {
      it = enemys.erase(it);
    } else if (enemy->GetNode().Position().z < playerZ) {
      // Goes to the pool directly, because AddToPool would erase from enemys and invalidate the
      // iterator in use here. An enemy passed alive is not counted as a kill.
      core::PoolManager::Instance().AddPool(&enemy->GetNode());
      it = enemys.erase(it);
    } else {
      ++it;
    }
  }
}

void EnemyManager::DropBox(platform::Node& player, platform::Node& far) {
  if (bulletDistance_ <= 0) return;
  const float zb = DataConfig::EnemyFirstDis + bulletDistance_ * static_cast<float>(boxIndex);
  // A box waits until the far marker is past its place, and none is laid at or beyond maxRunDis.
  if (!(zb < far.Position().z && zb < maxRunDis)) return;
  const float px = player.Position().x;
  const float x =
      platform::Engine::Current().GetRandom().Range(px - DataConfig::BoxOffsetDis, px + DataConfig::BoxOffsetDis);
  const auto slot = static_cast<std::size_t>(boxIndex);
  // InitEnemy only reserved capacity, so the slot has to be created before it is assigned.
  if (boxDic.size() <= slot) boxDic.resize(slot + 1);
  boxDic[slot] = core::PoolManager::Instance().GetPool(ObjectPath, "ObsBox", {x, 0, zb});
  boxIndex += 1;
}

EnemyBase* EnemyManager::FindNearEnemy() const {
  platform::Node* player = PlayerCtrl::Instance()->Player();
  if (!player) return nullptr;
  const platform::Vector3 from = player->Position();
  const float half = shootAngle();
  EnemyBase* best = nullptr;
  float bestDis = FarthestAim;
  for (const auto& handle : enemys) {
    EnemyBase* enemy = handle.Get();
    if (!enemy || enemy->IsDied()) continue;
    const platform::Vector3 to = enemy->GetNode().Position();
    // Enemies level with the player still count; those behind are about to be retired.
    if (to.z < from.z) continue;
    if (GroundAngle(to - from) > half) continue;
    const float dis = GroundDistance(to, from);
    // On equal distances the enemy listed first wins, and one at FarthestAim or beyond is not
    // picked.
    if (dis < bestDis) {
      bestDis = dis;
      best = enemy;
    }
  }
  return best;
}

const std::vector<EnemyBase*>& EnemyManager::FindSanDanEnemy() {
  // The result is a member reused by each call, so a caller must finish with it before asking
  // again.
  sanDan_.clear();
  EnemyBase* aimed = FindNearEnemy();
  if (!aimed) return sanDan_;
  const platform::Vector3 at = aimed->GetNode().Position();
  for (const auto& handle : enemys) {
    EnemyBase* enemy = handle.Get();
    if (!enemy || enemy->IsDied() || enemy == aimed) continue;
    // Measured from the aimed enemy, not the player, so neighbours outside the aiming angle are
    // included too. The aimed one is skipped here and added once, at the end.
    if (platform::Vector3::Distance(enemy->GetNode().Position(), at) <= DataConfig::SanDanAtkRange)
      sanDan_.push_back(enemy);
  }
  sanDan_.push_back(aimed);
  return sanDan_;
}

void EnemyManager::KillAll() {
  // OnDied of a bomb carrier removes it from enemys, moving the next enemy into its slot, and
  // calls KillAll again. That inner call reaches the moved enemy, and the size check stops this
  // loop when the list has shrunk.
  const std::size_t count = enemys.size();
  for (std::size_t i = 0; i < count && i < enemys.size(); ++i)
    if (EnemyBase* enemy = enemys[i].Get(); enemy && !enemy->IsDied()) enemy->OnDied();
}

void EnemyManager::ReciveEnemy(EnemyBase* eb) {
  auto it = std::find_if(enemys.begin(), enemys.end(), [eb](const auto& h) { return h.Get() == eb; });
  // An enemy that Retire or Clear already took back is not listed, so its delayed return does not
  // pool it a second time.
  if (it == enemys.end()) return;
  enemys.erase(it);
  core::PoolManager::Instance().AddPool(&eb->GetNode());
}

void EnemyManager::Clear() {
  // Stops Update first, so nothing spawns until InitEnemy runs again.
  isCheck = false;
  for (const auto& handle : enemys)
    if (EnemyBase* enemy = handle.Get()) core::PoolManager::Instance().AddPool(&enemy->GetNode());
  enemys.clear();
  for (auto& box : boxDic)
    if (box.Get()) box->SetActive(false);
  boxDic.clear();
  if (targetObject.Get()) core::PoolManager::Instance().AddPool(targetObject.Get());
  targetObject = nullptr;
}

}  // namespace battle
