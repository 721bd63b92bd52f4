#pragma once
// One enemy of a battle: handed out by the pool ahead of the player, it walks or runs at
// the player on one of two paths (straight, or sideways to the player's line first),
// attacks whenever the player is within reach, takes hits and dies as a ragdoll, or, with
// a bomb, explodes and kills every other enemy. It acts only while the player runs; the
// enemy manager drives it (RunUpdate).
//
// The model: child 0 is the bomb it may carry, child 1 the body (turned to face the
// player) whose children from 1 on are skins; an animator with "walk", "walk02", "atk1"
// and an idle default; colliders and rigid bodies that stay still and off while it lives.
#include <string>
#include <string_view>
#include <vector>

#include "battle/map_object.h"
#include "core/behavior_type.h"
#include "platform/math.h"
#include "platform/object.h"

namespace platform {
class Animator;
class Collider;
class Node;
class Rigidbody;
}  // namespace platform

namespace economy {
class LevelDataModule;
}

namespace battle {

enum class MoveType : int { I = 0, S = 1, L = 2 };

// The behaviour the weights "Idle,Walk,Run" give for a draw r in 0..sum-1: the first whose
// running sum exceeds r; Idle when the sum is 0.
core::BehaviorType BehaviorForDraw(const std::vector<int>& weights, int r);

class EnemyBase : public MapObject {
 public:
  float DieForce = 0.001f;

  core::BehaviorType BehaviorType() const { return behaviorType; }
  int MaxHp() const { return maxHp; }
  float AtkRange() const { return atkRange; }
  float AtkTime() const { return atkTime; }
  float AtkPower() const { return atkPower; }
  bool IsBig() const { return isBig; }
  bool IsBomb() const { return isBomb; }
  int Hp() const { return hp; }
  bool IsDied() const { return isDied; }
  bool IsAtking() const { return isAtking; }
  MoveType Move() const { return mType; }
  float MoveSpeed() const;

  platform::Animator* AR();
  const std::vector<platform::Collider*>& ListCollidet();
  const std::vector<platform::Rigidbody*>& ListRigidbody();
  platform::Node* Body();
  platform::Node* Boom();
  economy::LevelDataModule& LvlDm();

  void RunUpdate();
  bool CanAtk() const;

  void AddToPool() override;
  virtual void PlayAnim(std::string_view anim);
  virtual void OnUpdate();
  virtual void CheckAI();
  virtual void Init();
  virtual void Atk();
  virtual void OnRun() {}
  virtual void OnDied();
  virtual void ClearCollider();
  virtual void OnHit(int damage);

  void Deserialize(const nlohmann::json& fields) override;

  float rotateSpeed = 100;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  core::BehaviorType behaviorType = core::BehaviorType::Idle;
  int maxHp = 0;
  float atkRange = 0;
  float atkTime = 0;
  float atkPower = 0;
  bool isBig = false;
  bool isBomb = false;
  int hp = 0;
  bool isDied = false;
  bool isAtking = false;
  MoveType mType = MoveType::S;
  bool isLXMoved = false;

 private:
  void MoveS(platform::Node& player, float s, float dt);
  void MoveL(platform::Node& player, float s, float dt);
  void TurnToward(platform::Vector3 euler, float dt);
  platform::Routine AtkRoutine();
  platform::Routine DelayAddToPool();

  platform::Handle<platform::Animator> ar_;
  std::vector<platform::Collider*> listCollider_;
  std::vector<platform::Rigidbody*> listRigidbody_;
  platform::Handle<platform::Node> body_;
  platform::Handle<platform::Node> boom_;
  economy::LevelDataModule* lvlDm_ = nullptr;
  std::vector<int> behaviorWeights_;  // the level's behaviour weights, read again at each spawn
};

// The enemy models may carry any of these; they behave as EnemyBase.
class Enemy1 final : public EnemyBase {};
class Enemy2 final : public EnemyBase {};
class Enemy3 final : public EnemyBase {};
class Enemy4 final : public EnemyBase {};
class Enemy5 final : public EnemyBase {};
class Enemy6 final : public EnemyBase {};
class Enemy7 final : public EnemyBase {};
class Enemy8 final : public EnemyBase {};
class Enemy9 final : public EnemyBase {};

}  // namespace battle
