#pragma once
// The local wall clock in 100-ns ticks since 0001-01-01 (local time). The system clock
// serves a window; tests and the headless driver use a simulated one they move by hand.
#include <cstdint>

namespace platform {

constexpr std::int64_t TicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
// The last tick of 9999-12-31: a clock never reads past it, nor before 0001-01-01.
constexpr std::int64_t MaxClockTicks = 3'155'378'975'999'999'999;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowTicks() const = 0;
  // The frame loop tells the clock how much real time a frame took.
  virtual void FramePassed(double /*seconds*/) {}
};

class SystemClock final : public Clock {
 public:
  std::int64_t NowTicks() const override;
};

class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(std::int64_t startTicks) : ticks_(startTicks) {}
  std::int64_t NowTicks() const override { return ticks_; }
  void FramePassed(double seconds) override { Advance(seconds); }
  // Saturates at the ends of the clock's range; a non-finite move is ignored.
  void Advance(double seconds);
  void Set(std::int64_t ticks) { ticks_ = ticks; }

 private:
  std::int64_t ticks_;
};

// The local time now, from the system, for seeding a simulated clock.
std::int64_t LocalNowTicks();

}  // namespace platform
