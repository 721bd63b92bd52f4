#pragma once
// A state machine of named animation states, advanced on scaled time after Update (by the
// AnimatorService) while the component is live. Each state has a length in seconds and
// loops or stops at its end; a stopped state reports itself finished once. Transitions move
// to a named state on a trigger, on a bool parameter, on a float parameter passing a
// threshold, or when the state finishes; a transition without a source applies in any state.
// Layout fields:
//   "states": [{"name": "Gun_01", "duration": 0.5, "loop": true, "speed": 1}, ...],
//   "defaultState": "Gun_04" (else the first state), "speed": 1,
//   "transitions": [{"from": "Gun_02", "to": "Gun_01", "trigger": "Reload",
//                    "bool": "Run", "value": true, "float": "Speed", "greater": 0.1,
//                    "less": 2, "onFinish": true}, ...]  (every condition given must hold)
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"

namespace platform {

struct AnimatorState {
  std::string name;
  float duration = 1.0f;
  bool loop = false;
  float speed = 1.0f;
};

struct AnimatorTransition {
  std::string from;  // empty: any state
  std::string to;
  std::string trigger;  // empty: none needed
  std::string boolName;
  bool boolValue = true;
  std::string floatName;
  std::optional<float> greater;
  std::optional<float> less;
  bool onFinish = false;  // the source state has finished (non-looping) or played one loop
};

class Animator final : public Component {
 public:
  float speed = 1.0f;

  void AddState(AnimatorState state);
  void AddTransition(AnimatorTransition transition);
  // Takes effect at the next Rebind (Deserialize rebinds).
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
  // Back to the default state from its start, parameters and triggers cleared.
  void Rebind();

  // Enters `state` at `normalizedTime` (from its start by default), also when already in it.
  // False, with a warning, when there is no such state.
  bool Play(std::string_view state, float normalizedTime = 0.0f);
  // Held until a transition uses it (or ResetTrigger).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  const std::string& CurrentState() const { return current_; }
  bool IsInState(std::string_view name) const { return current_ == name; }
  bool HasState(std::string_view name) const;
  // Loops played plus the fraction of the current one (a stopped state rests at 1).
  float NormalizedTime() const;
  bool StateFinished() const { return finished_; }

  // Runs with the state's name when a non-looping state reaches its end.
  void OnStateFinished(std::function<void(const std::string&)> callback) { onStateFinished_ = std::move(callback); }
  // Each listener runs with the state's name whenever a state is entered: by Play, by a
  // transition or by Rebind (the behaviours a designer attaches to a state). Returns the
  // id that removes it.
  int AddStateEnteredListener(std::function<void(const std::string&)> listener);
  void RemoveStateEnteredListener(int id);

  // Moves time on by `seconds` of game time (the service calls this each frame).
  void Advance(double seconds);

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const AnimatorState* Find(std::string_view name) const;
  void Enter(const AnimatorState& state, float normalizedTime);
  bool Matches(const AnimatorTransition& t, bool loopEnded) const;
  void TakeTransitions(bool loopEnded);
  std::string Where() const;

  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::string defaultState_;
  std::string current_;
  double time_ = 0;  // seconds into the current state, loops included
  bool finished_ = false;
  std::set<std::string, std::less<>> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, float, std::less<>> floats_;
  std::function<void(const std::string&)> onStateFinished_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> stateEntered_;
  int nextListenerId_ = 1;
};

}  // namespace platform
