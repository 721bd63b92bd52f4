/*
 * Holds the current state by name and looks it up when needed, so states may be replaced or the
 * list may grow without leaving a stale pointer. Play, Rebind and transitions all go through
 * Enter, which resets the clock and the finished flag before it calls the listeners. Advance moves
 * the clock, notes whether a loop or the state ended, then has TakeTransitions test the
 * transitions against the parameters and triggers held at that moment. Deserialize must read
 * states before transitions, and ends with Rebind.
 */
#include "platform/motion/animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/guarded.h"
#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/motion/animator_service.h"
#include "platform/node.h"

namespace platform {

namespace {
// A state this close to its end counts as ended, as for tweens.
constexpr double EndEpsilon = 1e-7;

// A float name without a bound is no condition: such a transition would match on each frame.
bool HasCondition(const AnimatorTransition& t) {
  return !t.trigger.empty() || !t.boolName.empty() || (!t.floatName.empty() && (t.greater || t.less)) || t.onFinish;
}
}  // namespace

void Animator::AddState(AnimatorState state) {
  // A state with a known name is replaced in its slot, so the order, and with it the first state
  // used as the default, stays the same.
  auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimatorState& s) { return s.name == state.name; });
  if (it != states_.end())
    *it = std::move(state);
  else
    states_.push_back(std::move(state));
  // The first state added is entered at once, so an animator built in code runs without a Rebind.
  if (current_.empty()) Enter(states_.front(), 0.0f);
}

void Animator::AddTransition(AnimatorTransition transition) {
  if (!HasCondition(transition)) {
    Log::Warning(Where() + ": transition to '" + transition.to +
                 "' has no trigger, parameter or onFinish condition; ignored");
    return;
  }
  transitions_.push_back(std::move(transition));
}

void Animator::Rebind() {
  triggers_.clear();
  bools_.clear();
  floats_.clear();
  current_.clear();
  // An empty or unknown default name finds nothing and falls back to the first state. Listeners,
  // states and transitions survive a rebind.
  const AnimatorState* s = Find(defaultState_);
  if (!s && !states_.empty()) s = &states_.front();
  if (s) Enter(*s, 0.0f);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  const AnimatorState* s = Find(state);
  if (!s) {
    Log::Warning(Where() + ": no state '" + std::string(state) + "'");
    return false;
  }
  Enter(*s, normalizedTime);
  return true;
}

void Animator::SetTrigger(std::string_view name) { triggers_.emplace(name); }

void Animator::ResetTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

void Animator::SetBool(std::string_view name, bool value) { bools_.insert_or_assign(std::string(name), value); }

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

float Animator::NormalizedTime() const {
  const AnimatorState* s = Find(current_);
  if (!s) return 0.0f;
  // A state without length has no fraction to divide out, so it reads 0 until it has finished and
  // 1 after.
  if (s->duration <= 0) return finished_ ? 1.0f : 0.0f;
  return static_cast<float>(time_ / s->duration);
}

const AnimatorState* Animator::Find(std::string_view name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

// Turns normalized time into seconds, with negatives raised to 0: 1.5 in a 2 second state starts
// at 3 seconds. The new state is fully set before the listeners run, so they can query the
// animator.
void Animator::Enter(const AnimatorState& state, float normalizedTime) {
  current_ = state.name;
  time_ = std::max(0.0f, normalizedTime) * state.duration;
  finished_ = false;
  // By index: a listener may add or remove listeners; those added now wait for the next entry.
  const std::size_t count = stateEntered_.size();
  for (std::size_t i = 0; i < count && i < stateEntered_.size(); ++i) {
    // Copied because the listener may change the vector and so destroy the stored function while
    // it runs.
    const auto listener = stateEntered_[i].second;
    listener(current_);
  }
}

int Animator::AddStateEnteredListener(std::function<void(const std::string&)> listener) {
  stateEntered_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void Animator::RemoveStateEnteredListener(int id) {
  std::erase_if(stateEntered_, [id](const auto& entry) { return entry.first == id; });
}

void Animator::Advance(double seconds) {
  const AnimatorState* s = Find(current_);
  if (!s) return;
  bool loopEnded = false;
  // A finished state keeps its clock still, but its transitions are still tested below, so a later
  // trigger can leave it.
  if (!finished_) {
    const double before = time_;
    time_ += seconds * speed * s->speed;
    const double d = s->duration;
    if (s->loop) {
      // A loop ends when the count of whole loops goes up: with d = 0.5, going from 0.4 to 0.6
      // moves it from 0 to 1. The epsilon is on both sides, so an end counted slightly early is
      // not counted again on the next frame.
      loopEnded = d <= 0 || std::floor((time_ + EndEpsilon) / d) > std::floor((before + EndEpsilon) / d);
    } else if (d <= 0 || time_ >= d - EndEpsilon) {
      // The overshoot is dropped so that NormalizedTime rests at 1.
      time_ = std::max(d, 0.0);
      finished_ = true;
      loopEnded = true;
      // A copy, as the callback may call Play and overwrite current_. If it replays the same
      // state, the name still matches and only the cleared finished_ shows the change.
      const std::string name = current_;
      if (onStateFinished_) Guarded(Where(), "OnStateFinished", [&] { onStateFinished_(name); });
      if (current_ != name || !finished_) return;  // the callback chose the next state itself
    }
  }
  TakeTransitions(loopEnded);
}

// Conditions left empty are skipped and the rest must all hold. Parameters never set read as false
// and 0, and the bounds are strict: a value of 0.1 does not pass a "greater" of 0.1. The last
// check guarantees that the target exists, which TakeTransitions relies on when it dereferences
// Find.
bool Animator::Matches(const AnimatorTransition& t, bool loopEnded) const {
  if (!t.from.empty() && t.from != current_) return false;
  if (!t.trigger.empty() && !triggers_.contains(t.trigger)) return false;
  if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) return false;
  if (!t.floatName.empty()) {
    float v = GetFloat(t.floatName);
    if (t.greater && !(v > *t.greater)) return false;
    if (t.less && !(v < *t.less)) return false;
  }
  if (t.onFinish && !(finished_ || loopEnded)) return false;
  return Find(t.to) != nullptr;
}

void Animator::TakeTransitions(bool loopEnded) {
  // The first match in the order of adding wins, so put specific transitions before general ones.
  // Only the trigger of the transition taken is used up; others stay held.
  for (const auto& t : transitions_) {
    if (!Matches(t, loopEnded)) continue;
    if (!t.trigger.empty()) ResetTrigger(t.trigger);
    Enter(*Find(t.to), 0.0f);
    return;  // one transition per frame
  }
}

void Animator::OnEnable() { Engine::Current().Service<AnimatorService>().Register(*this); }

void Animator::OnDisable() {
  if (auto* service = Engine::Current().FindService<AnimatorService>()) service->Unregister(*this);
}

std::string Animator::Where() const { return "Animator on " + GetNode().Name(); }

void Animator::Deserialize(const nlohmann::json& fields) {
  const std::string where = Where();
  const LayoutFields f(fields, *this);
  f.Read("speed", speed);
  if (auto it = fields.find("states"); it != fields.end()) {
    if (!it->is_array()) f.Warn("states", "no list");
    // A value that is not a list is walked as an empty one, so loading goes on after the warning.
    for (const auto& s : it->is_array() ? *it : nlohmann::json::array()) {
      const LayoutFields sf(s, *this);
      AnimatorState state;
      sf.Read("name", state.name);
      if (state.name.empty()) {
        Log::Warning(where + ": a state without a name is ignored");
        continue;
      }
      sf.Read("duration", state.duration);
      // A length of 0 is allowed: the state ends on its first Advance.
      state.duration = std::max(0.0f, state.duration);
      sf.Read("loop", state.loop);
      sf.Read("speed", state.speed);
      AddState(std::move(state));
    }
  }
  if (auto it = fields.find("transitions"); it != fields.end()) {
    if (!it->is_array()) f.Warn("transitions", "no list");
    for (const auto& tj : it->is_array() ? *it : nlohmann::json::array()) {
      const LayoutFields tf(tj, *this);
      AnimatorTransition t;
      tf.Read("from", t.from);
      tf.Read("to", t.to);
      tf.Read("trigger", t.trigger);
      tf.Read("bool", t.boolName);
      tf.Read("value", t.boolValue);
      tf.Read("float", t.floatName);
      // A bound present but unreadable still bounds, at 0.
      if (tf.Has("greater")) tf.Read("greater", t.greater.emplace());
      if (tf.Has("less")) tf.Read("less", t.less.emplace());
      tf.Read("onFinish", t.onFinish);
      if (!Find(t.to)) {
        Log::Warning(where + ": transition to unknown state '" + t.to + "' ignored");
        continue;
      }
      AddTransition(std::move(t));
    }
  }
  f.Read("defaultState", defaultState_);
  if (!defaultState_.empty() && !Find(defaultState_))
    Log::Warning(where + ": default state '" + defaultState_ + "' is not a state; starting in the first");
  // AddState has already entered the first state, so this is what moves the animator to the
  // default one.
  Rebind();
}

}  // namespace platform
