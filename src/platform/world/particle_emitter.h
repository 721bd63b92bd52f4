#pragma once
// A particle effect as data: every cycle of `duration` seconds starts with a burst of
// `burstCount` particles at the node's position (anywhere in a box of `boxSize` around it,
// for weather), flying off in random directions at `startSpeed` (along `direction` when it
// is set) and living `lifetime` seconds, simulated in world space with scaled time. The
// renderer draws each as a camera-facing square of its size in `color`, shrinking away
// over the last quarter of its life, and drawn out along its flight by `stretch` × speed (rain
// streaks); game code may move them.
//
// The effect runs from Play until it has stopped emitting (after one cycle unless looping,
// or on Stop) and its last particle has died; then onFinished is called once.
#include <cstddef>
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
};

class ParticleEmitter : public Component {
 public:
  int burstCount = 10;
  float lifetime = 1;  // seconds each particle lives
  float duration = 1;  // seconds of one emission cycle
  bool loop = false;
  bool playOnAwake = true;  // play whenever the node becomes active
  float startSpeed = 1;
  float startSize = 1;
  float gravityModifier = 0;  // share of the physics world's gravity
  Color color = Color::White();
  Vector3 boxSize;    // zero: every particle starts at the node
  Vector3 direction;  // zero: random directions
  float stretch = 0;  // seconds of flight a particle is drawn long
  std::function<void()> onFinished;

  // Starts a new cycle; does nothing while emitting.
  void Play();
  // Stops emitting; living particles run out their lives.
  void Stop();
  // Removes every particle at once.
  void Clear() { particles_.clear(); }
  bool IsEmitting() const { return emitting_; }
  // Emitting or with living particles.
  bool IsPlaying() const { return running_; }

  std::vector<Particle>& Particles() { return particles_; }
  const std::vector<Particle>& Particles() const { return particles_; }

  // One step of `dt` seconds; the frame loop calls it with scaled time.
  void Simulate(float dt);

  // Fields: burstCount, lifetime, duration, loop, playOnAwake, startSpeed, startSize,
  // gravityModifier, color, boxSize, direction, stretch.
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Burst();
  // The particles that can live at once, as far as room is kept for them.
  std::size_t MostAlive() const;
  bool running_ = false;
  bool emitting_ = false;
  bool burstDue_ = false;  // emitted at the next step, once the node has been placed
  float cycleTime_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace platform
