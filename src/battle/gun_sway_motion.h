#pragma once
// The gun holder's glide toward its aim: its local x eased out (quadratic) from where it
// stands to the aimed x at a fixed speed, as a speed-based tween of the engine would move it.
// Every shot re-aims the gun, so the battle keeps this one glide and re-aims it instead of
// making a tween per shot. A new aim starts a new glide from wherever the gun then is.
//
// Timing follows the engine's tweens: a glide aimed during a frame's update takes its start
// and first step in the same frame, after the updates (the player steps it in LateUpdate).
#include <optional>

namespace battle {

class GunSwayMotion {
 public:
  // Glides to `end` at `speed` units a second; the start is where the gun stands at the next
  // step.
  void Aim(float end, float speed);
  void Stop() { state_ = State::Idle; }
  bool IsMoving() const { return state_ != State::Idle; }
  // One frame of `dt` seconds of scaled time for a gun standing at `x`: where to put it, or
  // nothing when no glide runs.
  std::optional<float> Step(double dt, float x);

 private:
  enum class State { Idle, Aimed, Gliding };
  State state_ = State::Idle;
  float start_ = 0;
  float end_ = 0;
  float speed_ = 0;
  double perSecond_ = 0;  // 1 / the glide's duration; 0 for a glide of no length
  double passEnd_ = 0;    // short of this the glide is under way
  double position_ = 0;   // seconds into the glide
};

}  // namespace battle
