#pragma once
// The player of a battle: runs along +z at z_speed, steered sideways all or nothing by the
// pad, the camera rolling with the drag. It owns the run flag every battle component polls
// (IsStart), the level progress, the scene variant of the next battle and the weapon
// state. It lives for the whole run, reachable from the merge screen; each battle it takes
// the loaded scene's rig (PlayerRig) as its body.
//
// The weapon: shots resolve at once on the aimed enemy (the spread gun also on its
// neighbours); the magazine reloads by itself after its last bullet while the reserve lasts,
// in two phases of scaled game time; boxes add a magazine to the reserve and a grenade up to
// the cap. The player has one health point: a frontal attack kills, and the loss is
// reported two seconds later; a glancing one only shakes. Revives have no limit.
#include <map>
#include <string>
#include <vector>

#include "battle/gun_sway_motion.h"
#include "battle/scene_material.h"
#include "battle/scene_type.h"
#include "config/models.h"
#include "core/event_data.h"
#include "core/singleton_mono.h"
#include "core/sound_manager.h"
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
  // "current/maximum" in the default float form ("1/1", "-99/1", "0.5/2"); kept in one
  // buffer, refreshed on each call.
  const std::string& hpDesc() const;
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
  int CurBulletNum() const { return curBulletNum; }
  int Total() const { return total; }
  // Also raises OnChangeBullet with no payload.
  void SetTotal(int value);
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
  // One more enemy dead in this run; the kills also count toward the kill tasks, fed once a
  // frame (a grenade kills a road full of enemies at once).
  void AddKillNum(int num);
  // The gun sway toward the aimed enemy.
  void CheckEnemyPos();

  // --- the weapon
  // One shot, when allowed: refused (silently) while standing outside the lessons and the
  // steering-hint levels, with an empty magazine, during a reload or before the shot
  // interval has passed.
  void TouchStart();
  void ChangeBullet(int num);
  // Starts a reload when the reserve holds bullets and none runs; a full magazine reloads too.
  void Reload();
  // An ammunition box: a magazine into the reserve, a grenade up to the cap.
  void AddClip();
  void UseSkill_FunScreen();
  // An enemy's attack: `type` 0 frontal, 1 from the left, 2 from the right.
  void ByAtked(EnemyBase* eb, float hurt, int type);
  void Resuscitate();

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  const std::string& Variant(const std::vector<std::string>& materials) const;
  void BindRig(PlayerRig& rig);
  void InitEnemy();
  void InitWeap();
  void PlayCameraAnim(const char* state, bool restart = true);
  void PlaySound(core::SoundManager::Sound sound) const;
  platform::Routine StartReload();
  platform::Routine DelayDied();
  void FeedKillTasks();
  // Raises OnChangePlayerHP with hpDesc in a payload made once, whose text is rewritten.
  void RaiseHpChanged();
  // Stops the gun's glide and puts the holder back at the centre.
  void CentreGun();
  void StepGunSway();

  platform::Handle<platform::Node> body_;
  GunSwayMotion gunSway_;
  bool runAssetsRead_ = false;  // once a run: the engine keeps them
  bool _isStart = false;
  int _killNum = 0;
  int unreportedKills_ = 0;
  // Room for the longest text two floats make, so a hit allocates nothing.
  static constexpr std::size_t HpTextRoom = 96;
  mutable std::string hpText_ = std::string(HpTextRoom, ' ');
  core::EventData hpEvent_{std::string(HpTextRoom, ' ')};
};

}  // namespace battle
