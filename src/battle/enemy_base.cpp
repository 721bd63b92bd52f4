/*
 * Runs one pooled enemy from spawn to its return to the pool. Enabling it puts the ragdoll to rest
 * and Init draws a new behaviour, size, bomb and path from the current level's row. The manager
 * then calls RunUpdate each frame, which attacks when the player is in reach and otherwise walks.
 * OnHit takes health until OnDied, which either leaves a corpse for a while or sets off the bomb
 * and kills the others. Component lookups are cached and outlast each life, while isDied and
 * isAtking must be reset for the next one.
 */
#include "battle/enemy_base.h"

#include <cmath>

#include "battle/battle_effects.h"
#include "battle/camera_adjust.h"
#include "battle/enemy_manager.h"
#include "battle/ground.h"
#include "battle/level_text.h"
#include "battle/player_ctrl.h"
#include "core/data_config.h"
#include "core/data_manager.h"
#include "economy/level_data_module.h"
#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/motion/animator.h"
#include "platform/motion/tween.h"
#include "platform/node.h"
#include "platform/world/collider.h"
#include "platform/world/rigidbody.h"

namespace battle {

namespace {

using core::DataConfig;

constexpr platform::Vector3 BodyTurn{0, 180, 0};
constexpr float LSideTurn = 30;
constexpr float AttackTurnSeconds = 0.2f;
constexpr float CorpseSeconds = 2;

platform::Random& Rng() { return platform::Engine::Current().GetRandom(); }
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

}  // namespace

// Weights 1, 2, 3 sum to 6: r 0 gives index 0, r 1 to 2 index 1 and r 3 to 5 index 2. The index is
// cast straight to the enum, so the weights must follow its order. A weight of 0 is not chosen.
core::BehaviorType BehaviorForDraw(const std::vector<int>& weights, int r) {
  int sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum > r) return static_cast<core::BehaviorType>(i);
  }
  return core::BehaviorType::Idle;
}

float EnemyBase::MoveSpeed() const {
  // A behaviour missing from the table gets speed 0 instead of failing.
  auto it = DataConfig::DicEnemyMoveSpeed.find(behaviorType);
  return it == DataConfig::DicEnemyMoveSpeed.end() ? 0.0f : it->second;
}

platform::Animator* EnemyBase::AR() {
  if (!ar_.Get()) ar_ = GetNode().GetComponentInChildren<platform::Animator>(true);
  return ar_.Get();
}

const std::vector<platform::Collider*>& EnemyBase::ListCollidet() {
  // Collected once and kept as raw pointers, so a collider added to the model later is not seen
  // unless the list was still empty.
  if (listCollider_.empty()) GetNode().GetComponentsInChildren<platform::Collider>(listCollider_, true);
  return listCollider_;
}

const std::vector<platform::Rigidbody*>& EnemyBase::ListRigidbody() {
  if (listRigidbody_.empty()) GetNode().GetComponentsInChildren<platform::Rigidbody>(listRigidbody_, true);
  return listRigidbody_;
}

platform::Node* EnemyBase::Body() {
  // Children are found by position, so reordering the model's children would break this and Boom.
  if (!body_.Get() && GetNode().ChildCount() > 1) body_ = GetNode().Child(1);
  return body_.Get();
}

platform::Node* EnemyBase::Boom() {
  if (!boom_.Get() && GetNode().ChildCount() > 0) boom_ = GetNode().Child(0);
  return boom_.Get();
}

economy::LevelDataModule& EnemyBase::LvlDm() {
  if (!lvlDm_) lvlDm_ = &core::DataManager::Instance().GetDataModule<economy::LevelDataModule>();
  return *lvlDm_;
}

void EnemyBase::Deserialize(const nlohmann::json& f) {
  const platform::LayoutFields fields(f, *this);
  fields.Read("DieForce", DieForce);
  fields.Read("rotateSpeed", rotateSpeed);
}

void EnemyBase::OnEnable() {
  if (platform::Node* body = Body()) body->SetLocalEulerAngles(BodyTurn);
  ClearCollider();
  // While the enemy lives its pose comes from the animator, so physics must not move the bodies;
  // OnDied hands them over.
  for (platform::Rigidbody* rb : ListRigidbody()) rb->isKinematic = true;
  isDied = false;
  // Atk refuses to start while this is set, so a flag left from an earlier life would keep the
  // enemy from attacking.
  isAtking = false;
  if (platform::Animator* animator = AR()) animator->SetEnabled(true);
  Init();
}

void EnemyBase::OnDisable() {
  if (platform::Node* body = Body()) body->SetLocalEulerAngles(BodyTurn);
}

void EnemyBase::Init() {
  platform::Node& self = GetNode();
  // An attack turn from the previous life could still be running on this node and would fight the
  // rotation set next.
  platform::Tween::KillAll(&self);
  self.SetLocalRotation(platform::Quaternion::Identity());
  const config::Level_Item& row = LvlDm().GetCurLevel();
  maxHp = row.Hp();

  const bool weighted = ParseIntList(row.BehaviorType(), behaviorWeights_);
  int sum = 0;
  if (weighted) {
    for (int w : behaviorWeights_) sum += w;
  } else {
    platform::Log::Error("Level_Item " + std::to_string(row.ID()) + ": BehaviorType \"" + row.BehaviorType() +
                         "\" is no list of whole weights; the enemy stands idle");
  }
  const int r = Rng().Range(0, sum);
  behaviorType = weighted ? BehaviorForDraw(behaviorWeights_, r) : core::BehaviorType::Idle;

  // The draw runs from 1 to 1000, so the column counts thousandths: 250 passes a quarter of the
  // time, 0 not at all and 1000 every time.
  isBomb = row.Bomb() >= Rng().Range(1, 1001);
  isBig = row.Big() >= Rng().Range(1, 1001);
  if (isBig) {
    self.SetLocalScale(platform::Vector3::One() * DataConfig::BigRange);
    // The cast drops the fraction: a scale of 1.5 on 25 health gives 37.
    maxHp = static_cast<int>(DataConfig::BigRange * static_cast<float>(row.Hp()));
  } else {
    self.SetLocalScale(platform::Vector3::One());
  }
  hp = maxHp;
  atkTime = 1;
  atkPower = 100;
  atkRange = DataConfig::AtkRange;
  // Starts the sideways leg of MoveL afresh for this life.
  isLXMoved = false;
  mType = Rng().Range(0, 2) == 0 ? MoveType::S : MoveType::L;
  if (platform::Node* bomb = Boom()) bomb->SetActive(isBomb);
}

void EnemyBase::RunUpdate() {
  if (!isDied && IsRun()) OnUpdate();
}

void EnemyBase::OnUpdate() {
  // Attacking comes before behaviour, so even an idle enemy strikes a player in reach.
  if (CanAtk()) {
    Atk();
  } else {
    CheckAI();
  }
}

bool EnemyBase::CanAtk() const {
  const platform::Node* player = Player();
  return player && GroundDistance(player->Position(), GetNode().Position()) <= atkRange;
}

void EnemyBase::CheckAI() {
  // An idle enemy neither moves nor changes its animation here.
  if (behaviorType == core::BehaviorType::Idle) return;
  PlayAnim(behaviorType == core::BehaviorType::Run ? "walk" : "walk02");
  platform::Node* player = Player();
  if (!player) return;
  const float dt = static_cast<float>(platform::Engine::Current().GetTime().deltaTime);
  if (mType == MoveType::L) {
    MoveL(*player, MoveSpeed(), dt);
  } else {
    MoveS(*player, MoveSpeed(), dt);
  }
}

// A turn toward `euler` at rotateSpeed, advanced every frame instead of restarting a tween
// each frame.
void EnemyBase::TurnToward(platform::Vector3 euler, float dt) {
  // Limits the turn per frame: at rotateSpeed 100 and 0.02 seconds it is at most 2 degrees.
  platform::Node& self = GetNode();
  self.SetRotation(RotateTowards(self.Rotation(), platform::Quaternion::Euler(euler), rotateSpeed * dt));
}

void EnemyBase::MoveS(platform::Node& player, float s, float dt) {
  platform::Node& self = GetNode();
  const platform::Vector3 d = Flat(player.Position() - self.Position()).Normalized();
  TurnToward(d, dt);
  self.SetPosition(self.Position() + d * (dt * s));
}

void EnemyBase::MoveL(platform::Node& player, float s, float dt) {
  platform::Node& self = GetNode();
  const platform::Vector3 v = (player.Position() - self.Position()).Normalized();
  const float a = player.Position().x - self.Position().x;
  // The sideways leg lasts until the gap in x falls below EnemyLOffsetX. With the player at x 3
  // and the enemy at -2, a is 5, so it steps toward positive x and turns toward -30 degrees. Its z
  // speed is fixed and does not depend on s.
  if (!isLXMoved && std::fabs(a) >= DataConfig::EnemyLOffsetX) {
    const platform::Vector3 step{Sign(a) * s * DataConfig::EnemyLXSpeedScale, 0, -DataConfig::EnemyLSpeedZ};
    self.SetPosition(self.Position() + step * dt);
    TurnToward({0, -LSideTurn * Sign(a), 0}, dt);
    return;
  }
  // Latched for the rest of this life, so a player who swerves away later does not send the enemy
  // sideways again.
  isLXMoved = true;
  TurnToward(platform::Vector3::Zero(), dt);
  self.SetPosition(self.Position() + platform::Vector3{v.x, 0, v.z} * (dt * s));
}

void EnemyBase::Atk() {
  // OnUpdate calls this on every frame in reach; the flag keeps one attack running at a time.
  if (isAtking) return;
  isAtking = true;
  StartRoutine(AtkRoutine(), "AtkRoutine");
}

platform::Routine EnemyBase::AtkRoutine() {
  PlayerCtrl& playerCtrl = *PlayerCtrl::Instance();
  platform::Node* player = playerCtrl.Player();
  platform::Vector3 d = platform::Vector3::Forward();
  if (player) {
    d = Flat(GetNode().Position() - player->Position()).Normalized();
    // The hit is settled as the attack starts, before the animation plays. Inside the scaled view
    // angle the player takes full power; outside it the call carries no power but a side, 1 when
    // the enemy has the smaller x and 2 otherwise.
    if (GroundAngle(d) <= CameraAdjust::ViewAngle() * DataConfig::AtkDiedAngleScale) {
      playerCtrl.ByAtked(this, atkPower, 0);
    } else {
      playerCtrl.ByAtked(this, 0, GetNode().Position().x < player->Position().x ? 1 : 2);
    }
  }
  co_await platform::WaitFrame{};
  platform::Tween::Rotate(GetNode(), d, AttackTurnSeconds);
  PlayAnim("atk1");
  // This wait spaces the attacks: isAtking stays set until it ends, about one second after the
  // start.
  co_await platform::WaitSeconds{atkTime};
  isAtking = false;
}

void EnemyBase::OnHit(int damage) {
  // A corpse must not bleed or be counted as a second kill.
  if (isDied) return;
  EffectFacingPlayer("Blood", GetNode().Position() + platform::Vector3{0, 2, 0});
  hp -= damage;
  if (hp <= 0) {
    hp = 0;
    OnDied();
  }
}

void EnemyBase::OnDied() {
  if (isDied) return;
  if (platform::Animator* animator = AR()) animator->SetEnabled(false);
  // Set before the bomb branch because KillAll comes back into OnDied for the others and skips the
  // dead; without it two bombs would set each other off endlessly.
  isDied = true;
  PlayerCtrl::Instance()->AddKillNum(1);
  if (isBomb) {
    ExplosionAt(GetNode().Position());
    // Leaves the manager's list before KillAll walks it. A bomb carrier has no corpse time and no
    // ragdoll.
    AddToPool();
    EnemyManager::Instance()->KillAll();
    return;
  }
  StartRoutine(DelayAddToPool(), "DelayAddToPool");
  const std::vector<platform::Rigidbody*>& bodies = ListRigidbody();
  for (platform::Rigidbody* rb : bodies) rb->isKinematic = false;
  for (platform::Collider* c : ListCollidet()) c->SetEnabled(true);
  // The push goes to the second body; a random one is drawn as well and left unused.
  if (!bodies.empty()) (void)Rng().Range(0, static_cast<int>(bodies.size()));
  // Pushes backward along the node's own axis, after the bodies stopped being kinematic. A model
  // with fewer than two bodies just drops.
  if (bodies.size() > 1) bodies[1]->AddForce(-GetNode().Forward() * DieForce);
}

platform::Routine EnemyBase::DelayAddToPool() {
  co_await platform::WaitSeconds{CorpseSeconds};
  AddToPool();
}

void EnemyBase::ClearCollider() {
  for (platform::Collider* c : ListCollidet()) c->SetEnabled(false);
}

void EnemyBase::AddToPool() { EnemyManager::Instance()->ReciveEnemy(this); }

void EnemyBase::PlayAnim(std::string_view anim) {
  platform::Animator* animator = AR();
  if (!animator) return;
  const bool looping = anim.find("idle") != std::string_view::npos || anim.find("walk") != std::string_view::npos ||
                       anim.find("run") != std::string_view::npos;
  // CheckAI asks for its walk animation every frame, and playing it anew each time would hold it
  // at the start. The test is by substring, so "walk02" counts as looping, while "atk1" restarts
  // on every call.
  if (looping && animator->IsInState(anim)) return;
  animator->Play(anim);
}

}  // namespace battle
