#pragma once
// The player of a battle: runs along +z at z_speed, steered sideways all or nothing by the
// pad, the camera rolling with the drag. It owns the run flag every battle component polls
// (IsStart), the level progress, the scene variant of the next battle and the weapon
// state. It lives for the whole run, reachable from the merge screen; each battle it takes
// the loaded scene's rig (PlayerRig) as its body.
//
// Firing, reloading, the grenade, attacks, death and revives act on the fields below and
// are built with the HUD; this class holds their state so far.
#include <map>
#include <string>
#include <vector>

#include "battle/scene_material.h"
#include "battle/scene_type.h"
#include "config/models.h"
#include "core/singleton_mono.h"
#include "platform/math.h"
#include "platform/motion/ease.h"
#include "platform/object.h"

namespace platform {
class Animator;
class AudioSource;
class Camera;
class Node;
}  // namespace platform

namespace battle {

class EnemyBase;
class PlayerRig;

class PlayerCtrl final : public core::SingletonMono<PlayerCtrl> {
 public:
  // --- scene fields, taken from the battle scene's rig at Init
  platform::Handle<platform::Node> BombPoint;
  platform::Handle<platform::Camera> mCamera;
  platform::Handle<platform::Node> far;
  float z_speed = 5;
  float x_speed = 2;
  platform::Ease RotateEase = platform::Ease::OutQuad;
  bool isInfiniteBullet = false;

  // --- run and weapon state
  int total = 0;
  int curBulletNum = 0;
  int shouLeiNum = 0;
  float hp = 0;
  float maxHp = 0;
  platform::Vector3 moveSpeed;
  bool isLeftMove = false;
  bool isRightMove = false;
  // Gun models made so far, by gun ID; they die with their scene and are made again.
  std::map<int, platform::Handle<platform::Node>> weapGameObjects;
  platform::Handle<platform::Node> gunTypes;
  platform::Handle<platform::Node> fire;
  const config::Shop_Gun* curGun = nullptr;
  platform::Handle<platform::Animator> anim;
  bool isReloading = false;
  float targetDis = 1;
  float nowRunDis = 0;
  float fireTime = 0;
  platform::Handle<platform::Node> rain;
  platform::Handle<platform::Node> snow;
  float checkPosInteralTime = 0.5f;
  float checkPosNowTime = 0;
  bool isReloadAnim05 = true;
  platform::Handle<platform::Animator> cameraAnim;
  platform::Handle<platform::AudioSource> walkASource;
  platform::Handle<platform::AudioSource> rainASource;
  bool isResuscitate = false;
  platform::Handle<EnemyBase> enemyHit;
  platform::Handle<platform::Node> skyBox;
  std::vector<std::string> skyScene, grassScene, groundScene, grassStateScene;
  SceneType indexScene = SceneType::Day;

  // --- read-only views
  std::string hpDesc() const;
  float hpProcess() const { return maxHp == 0 ? 0 : hp / maxHp; }
  // Distance run over the level's length plus the first enemy's distance, 0..1.
  float LevelProcess() const;
  int LevelStart() const;
  // The next level's number, or this one's on the last level.
  int LevelEnd() const;
  // The variant's materials, by resource path; empty when the scene names none.
  const std::string& skyMat() const { return Variant(skyScene); }
  const std::string& grassMat() const { return Variant(grassScene); }
  const std::string& grassStaticMat() const { return Variant(grassStateScene); }
  const std::string& groundMat() const { return Variant(groundScene); }
  std::string BattleSceneName() const { return BattleSceneNameOf(indexScene); }
  int KillNum() const { return _killNum; }
  // The body the player moves: the rig of the current battle, or null outside a battle.
  platform::Node* Player() const { return body_.Get(); }

  bool IsStart() const { return _isStart; }
  // Also switches the footstep loop.
  void SetIsStart(bool value);

  // --- operations
  // From the current level's ScenenIndexRange ("1,3": one of the listed variants), or any
  // variant when it is empty.
  void RandSceneType();
  void Init();
  void StartRun();
  void MoveDir(float dir);
  void MoveCenter();
  void PauseRun() { SetIsStart(false); }
  void NewUserMove() { SetIsStart(false); }
  void StopNewUserMove();
  void StopGuideMove() { SetIsStart(true); }
  void InitAnimation();
  void Clear();
  void PlayAnim(const std::string& animN);
  void AddKillNum(int num) { _killNum += num; }
  // The gun sway toward the aimed enemy.
  void CheckEnemyPos();

  // Seams of the combat half: an enemy's attack and an ammunition box picked up. They are
  // logged and change nothing until firing and damage are built.
  void ByAtked(EnemyBase* eb, float hurt, int type);
  void AddClip();

 protected:
  void Update() override;

 private:
  const std::string& Variant(const std::vector<std::string>& materials) const;
  void BindRig(PlayerRig& rig);
  void InitEnemy();
  void InitWeap();
  void SetTotal(int value);
  void PlayCameraAnim(const char* state);

  platform::Handle<platform::Node> body_;
  bool _isStart = false;
  int _killNum = 0;
};

}  // namespace battle
