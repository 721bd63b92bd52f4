/*
 * Runs a burst particle effect on the CPU. Play only arms a burst; the next Simulate, called from
 * Update, emits it, and from then on moves and retires the particles. running_ lasts until the
 * final particle is gone, while emitting_ covers just the time in which bursts may still start.
 * Stop therefore lets live particles finish, whereas disabling clears them at once without calling
 * onFinished.
 */
#include "platform/world/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/guarded.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/world/physics.h"
#include "platform/world/renderables.h"

namespace platform {

namespace {

// Shortest cycle a looping effect may have, so a zero duration cannot burst without end.
constexpr float MinDuration = 1e-3f;

// A uniform height and a uniform angle spread directions evenly over the sphere. The circle at
// that height has radius sqrt(1 - z * z), so z 0.6 gives 0.8; max keeps rounding from making the
// root's argument negative.
Vector3 RandomDirection(Random& random) {
  float z = random.Range(-1.0f, 1.0f);
  float angle = random.Range(0.0f, 2.0f * 3.14159265f);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

void ParticleEmitter::OnEnable() {
  Engine::Current().Service<Renderables>().Add(*this);
  if (playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
  Engine::Current().Service<Renderables>().Remove(*this);
  // A deactivated effect (back in its pool) ends quietly.
  running_ = emitting_ = burstDue_ = false;
  particles_.clear();
}

std::size_t ParticleEmitter::MostAlive() const {
  // A looping effect's bursts overlap while the older ones live on.
  const float cycle = std::max(duration, MinDuration);
  // Lifetime 2.5 with duration 1 gives floor(2.5) + 2 = 4 bursts, or room for 40 particles at 10 a
  // burst. The cap bounds only the reserved room, not how many particles may live.
  const float bursts = loop ? std::floor(std::max(lifetime, 0.0f) / cycle) + 2 : 1;
  constexpr float Cap = 4096;
  return static_cast<std::size_t>(std::min(bursts * static_cast<float>(burstCount), Cap));
}

void ParticleEmitter::Play() {
  // Calling again while emitting changes nothing. Once emission has ended, a new Play adds to the
  // particles still alive.
  if (emitting_) return;
  particles_.reserve(MostAlive());
  running_ = emitting_ = burstDue_ = true;
  cycleTime_ = 0;
}

void ParticleEmitter::Stop() {
  emitting_ = false;
  burstDue_ = false;
}

void ParticleEmitter::Update() { Simulate(static_cast<float>(Engine::Current().GetTime().deltaTime)); }

void ParticleEmitter::Burst() {
  Random& random = Engine::Current().GetRandom();
  const Vector3 origin = GetNode().Position();
  // The box is centred on the node but follows the world axes, as the node's rotation is not
  // applied. Size (4, 0, 0) spreads starts from -2 to 2 along x.
  const bool inBox = boxSize.SqrMagnitude() > 0;
  const Vector3 fixedDirection = direction.Normalized();
  // With no direction set, every particle draws a heading of its own.
  const bool aimed = fixedDirection.SqrMagnitude() > 0;
  for (int i = 0; i < burstCount; ++i) {
    Vector3 start = origin;
    if (inBox)
      start += Vector3{random.Range(-0.5f, 0.5f) * boxSize.x, random.Range(-0.5f, 0.5f) * boxSize.y,
                       random.Range(-0.5f, 0.5f) * boxSize.z};
    const Vector3 heading = aimed ? fixedDirection : RandomDirection(random);
    particles_.push_back({start, heading * startSpeed, 0, lifetime, startSize});
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (!running_) return;
  Vector3 gravity = Engine::Current().Service<Physics>().gravity * gravityModifier;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity acts within the same step: from rest, -10 over
    // 0.1 s gives velocity -1 and a move of -0.1.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    // Emitting after the move and the removal leaves new particles at age 0 in their start
    // position for this step.
    if (burstDue_) {
      Burst();
      burstDue_ = false;
    }
    cycleTime_ += dt;
    float cycle = std::max(duration, MinDuration);
    if (cycleTime_ >= cycle) {
      if (loop) {
        // Keeps the remainder so the rhythm does not drift. A long step arms just one burst: 2.5 s
        // on a 1 s cycle leaves 0.5 and skips the bursts in between.
        cycleTime_ = std::fmod(cycleTime_, cycle);
        burstDue_ = true;
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) {
    // Cleared before the callback, so that a Play made inside onFinished is not undone afterwards.
    running_ = false;
    if (onFinished) Guarded(GetNode().Name(), "particle onFinished", onFinished);
  }
}

void ParticleEmitter::Deserialize(const nlohmann::json& f) {
  const LayoutFields fields(f, *this);
  fields.Read("burstCount", burstCount);
  fields.Read("lifetime", lifetime);
  fields.Read("duration", duration);
  fields.Read("loop", loop);
  fields.Read("playOnAwake", playOnAwake);
  fields.Read("startSpeed", startSpeed);
  fields.Read("startSize", startSize);
  fields.Read("gravityModifier", gravityModifier);
  fields.Read("color", color);
  fields.Read("boxSize", boxSize);
  fields.Read("direction", direction);
  fields.Read("stretch", stretch);
  // Must precede MostAlive, which converts the product to an unsigned size and cannot take a
  // negative count.
  burstCount = std::max(burstCount, 0);
  // Made with the effect, so that its bursts in play allocate nothing.
  particles_.reserve(MostAlive());
}

}  // namespace platform
