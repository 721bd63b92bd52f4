/*
 * Runs the battle from the player's side: movement, aim, fire, reload, damage and revival. Init
 * binds the scene's rig and then sets up road, enemies and gun, in that order, before it fills the
 * magazine. While _isStart is set, Update moves the body and re-aims the gun on a timer;
 * LateUpdate moves the gun holder and hands new kills to the tasks. Reload and death run as
 * routines, guarded by isReloading and hp so that neither starts twice. Changes of ammunition,
 * health and progress go out as EventManager events.
 */
#include "battle/player_ctrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "battle/battle_ui.h"
#include "battle/bomb_item.h"
#include "battle/camera_adjust.h"
#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/ground.h"
#include "battle/gun_rules.h"
#include "battle/level_text.h"
#include "battle/map_ctrl.h"
#include "battle/player_rig.h"
#include "battle/run_assets.h"
#include "core/data_config.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "core/pool_manager.h"
#include "core/sound_manager.h"
#include "economy/game_manager.h"
#include "economy/level_data_module.h"
#include "economy/shop_data_module.h"
#include "economy/task_data_module.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/motion/animator.h"
#include "platform/motion/tween.h"
#include "platform/node.h"
#include "platform/world/camera.h"
#include "ui/ui_manager.h"

namespace battle {

namespace {

using core::DataConfig;

constexpr platform::Vector3 StartPosition{0, 0.6f, 0};
constexpr float GunSwayHalfRange = 0.255f;
constexpr float GunSwaySpeed = 1.5f;
constexpr const char* EffectPath = "Effect/";
constexpr const char* ItemPath = "Item/";
constexpr int Lost = 0;

economy::LevelDataModule& Levels() { return core::DataManager::Instance().GetDataModule<economy::LevelDataModule>(); }

// Variant returns a reference, so its empty fallback has to outlive the call.
const std::string& NoMaterial() {
  static const std::string none;
  return none;
}

}  // namespace

// The result refers to hpText_, which the next call rewrites; copy it to keep it.
const std::string& PlayerCtrl::hpDesc() const {
  // Default float formatting: no trailing zeros ("1", "-99", "0.5").
  auto append = [this](float v) {
    char digits[64];
    const int n = std::snprintf(digits, sizeof digits, "%f", static_cast<double>(v));
    // snprintf returns the length it wanted, or a negative number on failure, so the clamp keeps
    // the view inside the buffer.
    std::string_view text(digits, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof digits) - 1)));
    // The decimal point ends the search for zeros: "100.000000" becomes "100." and then "100", its
    // whole part untouched.
    text = text.substr(0, text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.remove_suffix(1);
    hpText_ += text;
  };
  hpText_.clear();
  append(hp);
  hpText_ += '/';
  append(maxHp);
  return hpText_;
}

void PlayerCtrl::RaiseHpChanged() {
  *hpEvent_.Edit<std::string>() = hpDesc();
  core::EventManager::Call(core::EventNames::OnChangePlayerHP, hpEvent_);
}

// The full way is targetDis plus EnemyFirstDis, and the clamp holds the share at 1 for a player
// who runs on past it.
float PlayerCtrl::LevelProcess() const {
  return std::clamp(nowRunDis / (targetDis + DataConfig::EnemyFirstDis), 0.0f, 1.0f);
}

int PlayerCtrl::LevelStart() const { return Levels().GetNowLevel(); }

// On the last level there is no next row, so the end equals the start.
int PlayerCtrl::LevelEnd() const {
  const int cur = Levels().GetNowLevel();
  return Levels().GetLevelByID(cur + 1) ? cur + 1 : cur;
}

// A variant beyond the end of the list gets the empty path.
const std::string& PlayerCtrl::Variant(const std::vector<std::string>& materials) const {
  const auto index = static_cast<std::size_t>(indexScene);
  return index < materials.size() ? materials[index] : NoMaterial();
}

void PlayerCtrl::SetIsStart(bool value) {
  _isStart = value;
  if (core::SoundManager* sound = core::SoundManager::Instance()) sound->PlayWalk(value);
}

void PlayerCtrl::RandSceneType() {
  platform::Random& random = platform::Engine::Current().GetRandom();
  const config::Level_Item& row = Levels().GetCurLevel();
  const std::string& range = row.ScenenIndexRange();
  if (range.empty()) {
    indexScene = static_cast<SceneType>(random.Range(0, SceneTypeCount));
    return;
  }
  // The text lists variants and is not a pair of bounds: "1,3" draws 1 or 3, never 2. A number
  // listed twice is twice as likely.
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = range.find(',', start);
    parts.push_back(
        std::string_view(range).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  const std::string_view part = parts[static_cast<std::size_t>(random.Range(0, static_cast<int>(parts.size())))];
  const auto parsed = ParseIntList(part);
  // A blank part parses as an empty list, so the size is checked before front() is read.
  int variant = parsed && parsed->size() == 1 ? parsed->front() : -1;
  if (variant < 0 || variant >= SceneTypeCount) {
    platform::Log::Error("Level_Item " + std::to_string(row.ID()) + ": ScenenIndexRange \"" + range + "\" holds \"" +
                         std::string(part) + "\", not a scene variant 0..4; using the day scene");
    variant = 0;
  }
  indexScene = static_cast<SceneType>(variant);
}

// The rig belongs to the scene, so its handles and settings are copied anew at every Init.
void PlayerCtrl::BindRig(PlayerRig& rig) {
  body_ = &rig.GetNode();
  BombPoint = rig.BombPoint;
  mCamera = rig.mCamera;
  far = rig.far;
  z_speed = rig.z_speed;
  x_speed = rig.x_speed;
  RotateEase = rig.RotateEase;
  isInfiniteBullet = rig.isInfiniteBullet;
  gunTypes = rig.gunTypes;
  rain = rig.rain;
  snow = rig.snow;
  cameraAnim = rig.cameraAnim;
  walkASource = rig.walkASource;
  rainASource = rig.rainASource;
  skyBox = rig.skyBox;
  skyScene = rig.skyScene;
  grassScene = rig.grassScene;
  groundScene = rig.groundScene;
  grassStateScene = rig.grassStateScene;
}

void PlayerCtrl::Init() {
  PlayerRig* rig = PlayerRig::Find();
  // Without a rig nothing of the former battle's state has been touched yet.
  if (!rig) {
    platform::Log::Error("PlayerCtrl.Init: the scene " + platform::Engine::Current().GetScenes().ActiveScene().Name() +
                         " has no player rig; the battle cannot start");
    return;
  }
  BindRig(*rig);
  if (!runAssetsRead_) {
    ReadRunAssets();
    runAssetsRead_ = true;
  }
  platform::Node& player = *body_.Get();

  ApplyMaterial(skyBox.Get(), skyMat());
  // A tween still running on the body would pull it away from the start position.
  platform::Tween::KillAll(&player);
  player.SetPosition(StartPosition);
  CentreGun();
  // The body must stand at its start by now, since the road and the enemies are laid out from it.
  // The gun comes before the clip is read below.
  InitEnemy();
  InitWeap();
  const int clip = curGun ? curGun->clip() : 0;
  // The battle begins with one clip in the magazine and another in reserve; without a gun both are
  // 0.
  SetTotal(clip);
  curBulletNum = clip;
  hp = 1;
  maxHp = 1;
  if (platform::Camera* camera = mCamera.Get()) {
    platform::Tween::KillAll(&camera->GetNode());
    camera->GetNode().SetLocalRotation(platform::Quaternion::Identity());
  }
  nowRunDis = 0;
  fireTime = 0;
  shouLeiNum = DataConfig::ShouLeiDefalutNum;
  const bool winter = indexScene == SceneType::DongTian;
  if (rain.Get()) rain->SetActive(!winter);
  if (snow.Get()) snow->SetActive(winter);
  isReloadAnim05 = true;
  PlayAnim("Gun_04");
  PlayCameraAnim("shakeIdle");
  // Clear can stop StartReload halfway, and a flag left set would block both firing and reloading
  // in the new battle.
  isReloading = false;
  isResuscitate = false;
  enemyHit = nullptr;
  // Zero makes the first running Update aim at once.
  checkPosNowTime = 0;
}

void PlayerCtrl::InitEnemy() {
  MapCtrl::Instance()->Init();
  const config::Level_Item& level = Levels().GetCurLevel();
  targetDis = static_cast<float>(level.LevelComplete());
  EnemyManager::Instance()->InitEnemy(body_->Position().z, targetDis, level.EnemyDistance(), level.EnemyNum());
}

void PlayerCtrl::InitWeap() {
  const config::Shop_Gun* previous = curGun;
  curGun = core::DataManager::Instance().GetDataModule<economy::ShopDataModule>().GetCurUse();
  if (!curGun) {
    platform::Log::Error("PlayerCtrl: the gun in use has no Shop_Gun row; the battle has no gun");
    anim = nullptr;
    fire = nullptr;
    return;
  }
  const int id = curGun->ID();
  platform::Node* holder = gunTypes.Get();
  // Models are kept by gun id, so each is fetched from the pool only when its handle is empty. The
  // lookup adds an empty handle for a new id.
  platform::Handle<platform::Node>& model = weapGameObjects[id];
  if (!model.Get() && holder) {
    model = core::PoolManager::Instance().GetPool("Gun/", "gun" + std::to_string(id), holder->Position());
    if (model.Get()) {
      model->SetParent(holder, false);
      model->SetLocalPosition(platform::Vector3::Zero());
    }
  }
  // Needed only after a change of gun: the former model still hangs on the holder and has to be
  // hidden, and a model used before has to be shown again.
  if (previous && previous->ID() != id)
    for (auto& [key, node] : weapGameObjects)
      if (node.Get()) node->SetActive(key == id);
  anim = model.Get() ? model->GetComponentInChildren<platform::Animator>(true) : nullptr;
  fire = model.Get() ? model->FindInDescendants("FirePoint") : nullptr;
  if (model.Get() && !fire.Get()) platform::Log::Error("Gun/gun" + std::to_string(id) + " has no child \"FirePoint\"");
}

void PlayerCtrl::SetTotal(int value) {
  total = value;
  core::EventManager::Call(core::EventNames::OnChangeBullet);
}

void PlayerCtrl::StartRun() {
  // Kills of the last run that are still unreported go out before the count starts over.
  FeedKillTasks();
  _killNum = 0;
  SetIsStart(true);
  isLeftMove = false;
  isRightMove = false;
  PlayAnim("Gun_01");
}

void PlayerCtrl::MoveDir(float dir) {
  if (platform::Camera* camera = mCamera.Get()) {
    platform::Node& node = camera->GetNode();
    // Each drag starts a new roll, so the one before must end or both would turn the camera.
    platform::Tween::KillAll(&node);
    platform::Tween::LocalRotate(node, {0, 0, -static_cast<float>(DataConfig::CameraOffsetEuler) * dir},
                                 static_cast<float>(DataConfig::CameraOffsetEuleSpeed))
        .SetSpeedBased()
        .SetEase(RotateEase);
  }
  // A dir of 0 counts as right; only MoveCenter and StartRun clear both flags. The size of dir
  // affects the camera's roll and not the sideways speed.
  isLeftMove = dir < 0;
  isRightMove = !isLeftMove;
}

void PlayerCtrl::MoveCenter() {
  isLeftMove = false;
  isRightMove = false;
  if (platform::Camera* camera = mCamera.Get()) {
    platform::Node& node = camera->GetNode();
    platform::Tween::KillAll(&node);
    platform::Tween::LocalRotate(node, platform::Vector3::Zero(), static_cast<float>(DataConfig::CameraOffsetEuleSpeed))
        .SetSpeedBased()
        .SetEase(platform::Ease::Linear);
  }
}

void PlayerCtrl::StopNewUserMove() {
  // A player who died in the meantime must not start running again.
  if (hp > 0) SetIsStart(true);
}

void PlayerCtrl::InitAnimation() {
  PlayAnim("Gun_04");
  PlayCameraAnim("shakeIdle");
}

void PlayerCtrl::Clear() {
  MapCtrl::Instance()->Clear();
  EnemyManager::Instance()->Clear();
  SetIsStart(false);
  FeedKillTasks();
  _killNum = 0;
  if (rain.Get()) rain->SetActive(false);
  // Stops a pending DelayDied, which would otherwise report a loss after the battle is cleared,
  // and a reload in progress.
  StopAllRoutines();
  isResuscitate = false;
  enemyHit = nullptr;
}

void PlayerCtrl::PlayAnim(const std::string& animN) {
  if (platform::Animator* animator = anim.Get()) animator->Play(animN);
}

// With `restart` false, a state that is already playing runs on instead of starting over.
void PlayerCtrl::PlayCameraAnim(const char* state, bool restart) {
  platform::Animator* animator = cameraAnim.Get();
  if (!animator || (!restart && animator->IsInState(state))) return;
  animator->Play(state);
}

void PlayerCtrl::CheckEnemyPos() {
  platform::Node* player = body_.Get();
  platform::Node* holder = gunTypes.Get();
  if (!player || !holder) return;
  EnemyBase* enemy = EnemyManager::Instance()->FindNearEnemy();
  if (!enemy) return;
  const float view = CameraAdjust::ViewAngle();
  // The view angle is a divisor below.
  if (view <= 0) return;
  const platform::Vector3 from = player->Position();
  const platform::Vector3 to = enemy->GetNode().Position();
  // GroundAngle has no sign, so the side comes from comparing x. An enemy outside the view is
  // aimed at as if it stood on the view's edge.
  float a = std::min(GroundAngle(to - from), view / 2);
  if (to.x < from.x) a = -a;
  // The aimed x runs from -0.51 at the left edge through -0.255 dead ahead to 0 at the right edge.
  // In a 60° view, an enemy 15° to the right gives 0.255 * 0.5 - 0.255 = -0.1275.
  gunSway_.Aim(GunSwayHalfRange * (2 * a / view) - GunSwayHalfRange, GunSwaySpeed);
}

void PlayerCtrl::CentreGun() {
  // A glide left running would move the holder off centre again at the next step.
  gunSway_.Stop();
  if (platform::Node* holder = gunTypes.Get()) {
    platform::Tween::KillAll(holder);
    holder->SetLocalPosition(platform::Vector3::Zero());
  }
}

void PlayerCtrl::StepGunSway() {
  platform::Node* holder = gunTypes.Get();
  if (!holder) {
    gunSway_.Stop();  // died with its scene
    return;
  }
  // Only x belongs to the glide; y and z are written back as they were.
  platform::Vector3 at = holder->LocalPosition();
  if (const auto x = gunSway_.Step(platform::Engine::Current().GetTime().deltaTime, at.x)) {
    at.x = *x;
    holder->SetLocalPosition(at);
  }
}

// Two counts: _killNum for the run, unreportedKills_ for what the tasks haven't been told.
void PlayerCtrl::AddKillNum(int num) {
  _killNum += num;
  unreportedKills_ += num;
}

void PlayerCtrl::FeedKillTasks() {
  if (unreportedKills_ == 0) return;
  const int kills = unreportedKills_;
  // Cleared before the call, so a kill added while the tasks are checked is kept for the next feed
  // and none is reported twice.
  unreportedKills_ = 0;
  core::DataManager::Instance().GetDataModule<economy::TaskDataModule>().CheckTask(
      economy::TaskDataModule::TaskType::KillNum, kills);
}

void PlayerCtrl::TouchStart() {
  const economy::GameManager& game = economy::GameManager::Instance();
  // Before the run starts, shots are allowed only during the shooting and steering lessons or on a
  // guide level.
  if (!_isStart && !game.isNewUserShoot && !game.isNewUserMove && !game.IsMoveGuideLevel(Levels().GetNowLevel()))
    return;
  if ((curBulletNum <= 0 && !isInfiniteBullet) || isReloading || fireTime > 0) return;
  if (!curGun) return;
  // Update counts this down, and no further shot is taken until it is used up.
  fireTime = curGun->atkInteral();
  if (platform::Node* muzzle = fire.Get()) {
    if (platform::Node* flash = core::PoolManager::Instance().GetPool(EffectPath, "eff_shoot", muzzle->Position())) {
      flash->SetParent(muzzle, true);
      // The point looked at lies behind the flash, so the flash faces back against the muzzle's
      // direction.
      flash->LookAt(flash->Position() - muzzle->Forward());
    }
  }
  CheckEnemyPos();
  const GunFire gun = GunFireOf(curGun->weapType());
  const int damage = HitDamage(curGun->atk());
  EnemyManager& enemies = *EnemyManager::Instance();
  if (gun.spread) {
    for (EnemyBase* enemy : enemies.FindSanDanEnemy()) enemy->OnHit(damage);
  } else if (gun.hitsAimed) {
    if (EnemyBase* enemy = enemies.FindNearEnemy()) enemy->OnHit(damage);
  }
  PlayAnim(gun.animState);
  // Comes after the shot's animation because the last bullet may start Gun_05 or a reload here,
  // which the shot would otherwise override.
  ChangeBullet(-1);
  if (gun.sound) PlaySound(*gun.sound);
}

void PlayerCtrl::ChangeBullet(int num) {
  if (!isInfiniteBullet) {
    curBulletNum += num;
    core::EventManager::Call(core::EventNames::OnChangeBullet, curBulletNum);
  }
  if (curBulletNum != 0) return;
  // With the reserve empty the gun stays in Gun_05 until AddClip brings bullets and starts the
  // reload.
  if (total <= 0)
    PlayAnim("Gun_05");
  else
    Reload();
}

void PlayerCtrl::Reload() {
  // A second routine would refill twice, so a reload in progress refuses another.
  if (total <= 0 || isReloading) return;
  StartRoutine(StartReload(), "StartReload");
}

platform::Routine PlayerCtrl::StartReload() {
  isReloading = true;
  core::EventManager::Call(core::EventNames::OnStartReload, 1);
  PlaySound(core::SoundManager::Sound::Reload);
  const float reloadTime = curGun ? curGun->reloadTime() : 0;
  if (isReloadAnim05) {
    PlayAnim("Gun_05");
    // A reloadTime of 2 waits 1.5 s here and 0.5 s after the refill; at 0.5 or less this phase is
    // a single frame.
    if (const float first = FirstReloadPhase(reloadTime); first > 0)
      co_await platform::WaitSeconds{first};
    else
      co_await platform::WaitFrame{};
  }
  // AddClip's request to skip the first phase holds for one reload only.
  isReloadAnim05 = true;
  PlayAnim("Gun_06");
  // The counts are read after the wait, so a box picked up during the first phase is included.
  const Magazine after = Refill(curGun ? curGun->clip() : 0, {curBulletNum, total});
  // Stored before SetTotal raises its event, so a listener that reads both counts finds the
  // refilled pair.
  curBulletNum = after.curBulletNum;
  SetTotal(after.total);
  CentreGun();
  co_await platform::WaitSeconds{RefillSeconds};
  core::EventManager::Call(core::EventNames::OnChangeBullet);
  core::EventManager::Call(core::EventNames::OnEndReload, 1);
  isReloading = false;
}

// With an empty magazine and no reserve, a clip of 30 makes total 30, equal to clip, and the
// reload goes straight to the refill. A box also adds one grenade, up to ShouLeiMaxNum.
void PlayerCtrl::AddClip() {
  const int clip = curGun ? curGun->clip() : 0;
  SetTotal(total + clip);
  if (curBulletNum == 0) {
    // Only the box's magazine in the reserve: no magazine to take out, just the refill.
    if (total == clip) isReloadAnim05 = false;
    Reload();
  }
  if (shouLeiNum < DataConfig::ShouLeiMaxNum) {
    ++shouLeiNum;
    core::EventManager::Call(core::EventNames::OnUseShouLei, shouLeiNum);
  }
}

void PlayerCtrl::UseSkill_FunScreen() {
  if (shouLeiNum <= 0) return;
  --shouLeiNum;
  // Without a BombPoint the throw starts at the body.
  const platform::Node* from = BombPoint.Get() ? BombPoint.Get() : body_.Get();
  const platform::Vector3 at = from ? from->Position() : platform::Vector3::Zero();
  if (platform::Node* bomb = core::PoolManager::Instance().GetPool(ItemPath, "Bomb", at)) {
    if (BombItem* item = bomb->GetComponent<BombItem>())
      item->OnPlay();
    else
      platform::Log::Error("Item/Bomb has no BombItem; the grenade is spent without a throw");
  }
  core::EventManager::Call(core::EventNames::OnUseShouLei, shouLeiNum);
}

void PlayerCtrl::ByAtked(EnemyBase* eb, float hurt, int type) {
  // Hits on a dead player are ignored, so each death starts DelayDied once.
  if (hp <= 0) return;
  // hp isn't held at 0: a hit of 100 on 1 leaves -99, and the hp text shows it.
  hp -= hurt;
  if (hp <= 0) {
    SetIsStart(false);
    StartRoutine(DelayDied(), "DelayDied");
    PlayCameraAnim("die");
    // Remembered so that Resuscitate can remove the killer on a guide level.
    enemyHit = eb;
  } else if (type != 0) {
    core::EventManager::Call(core::EventNames::OnPlayerByHit, type);
    // An empty gun keeps its current animation, so a hit doesn't break into Gun_05 or the reload.
    const bool loaded = curBulletNum > 0;
    if (type == 1) {
      if (loaded) PlayAnim("Gun_08");
      PlayCameraAnim("shakeleft");
    } else {
      if (loaded) PlayAnim("Gun_07");
      PlayCameraAnim("shakeright");
    }
  }
  RaiseHpChanged();
  PlaySound(core::SoundManager::Sound::ByAttack);
}

platform::Routine PlayerCtrl::DelayDied() {
  // The wait leaves time for the "die" camera state before the result is set.
  co_await platform::WaitSeconds{DataConfig::ShowDiedUITime};
  economy::GameManager::Instance().SetBattleResult(Lost);
}

void PlayerCtrl::Resuscitate() {
  isResuscitate = true;
  // On a guide level the run stays halted for the steering hint, which the next drag ends because
  // isResuscitate is set, and only the killer is removed. Elsewhere every enemy is killed and the
  // run goes on at once.
  if (economy::GameManager::Instance().IsMoveGuideLevel(Levels().GetNowLevel())) {
    SetIsStart(false);
    if (BattleUI* hud = ui::UIManager::Instance().GetUI<BattleUI>()) hud->ShowGuideMove();
    // The handle is empty if the killer is already gone.
    if (EnemyBase* killer = enemyHit.Get()) killer->OnDied();
  } else {
    EnemyManager::Instance()->KillAll();
    SetIsStart(true);
  }
  // Restored before RaiseHpChanged, which builds its text from hp.
  hp = maxHp;
  PlayCameraAnim("shakeIdle", false);
  RaiseHpChanged();
  enemyHit = nullptr;
}

void PlayerCtrl::PlaySound(core::SoundManager::Sound sound) const {
  if (core::SoundManager* manager = core::SoundManager::Instance()) manager->PlaySound(sound, false);
}

void PlayerCtrl::Update() {
  const platform::FrameTime& time = platform::Engine::Current().GetTime();
  if (time.timeScale == 0) return;
  const float dt = static_cast<float>(time.deltaTime);
  // Counts down before the _isStart check, so shots fired in a lesson, with the run halted, also
  // cool down.
  if (fireTime > 0) fireTime -= dt;
  if (!_isStart) return;
  platform::Node* player = body_.Get();
  if (!player) return;
  // The step scales with the frame time, which keeps the speed the same at any frame rate.
  moveSpeed = {0, 0, z_speed * dt};
  if (isLeftMove) moveSpeed.x = -x_speed * dt;
  if (isRightMove) moveSpeed.x = x_speed * dt;
  player->SetPosition(player->Position() + player->Rotation() * moveSpeed);
  // The body starts at z = 0, so its z is the distance run.
  nowRunDis = player->Position().z;
  // Built once, as this event goes out every running frame.
  static const core::EventData zero(0);
  core::EventManager::Call(core::EventNames::OnRefreshLevelProcess, zero);
  // Between shots the gun is aimed anew each time checkPosInteralTime has run out.
  if (checkPosNowTime <= 0) {
    CheckEnemyPos();
    checkPosNowTime = checkPosInteralTime;
  } else {
    checkPosNowTime -= dt;
  }
}

void PlayerCtrl::LateUpdate() {
  StepGunSway();
  // Kills counted during the frame's updates reach the tasks as one sum, not one call each.
  FeedKillTasks();
}

}  // namespace battle
