#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//   Routine Blink() { while (true) { co_await WaitSeconds{0.5}; Toggle(); } }
// Waits: one frame, N seconds of scaled time (frozen at time scale 0), N seconds of real
// time, a condition, or another routine's end.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/coroutine.h"

namespace platform {

using RoutineId = std::uint64_t;

struct WaitFrame {};
struct WaitSeconds {
  double seconds;
};
struct WaitRealSeconds {
  double seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitRoutine {
  RoutineId id;
};

enum class WaitKind { None, Frame, Seconds, RealSeconds, Until, Routine };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double duration = 0;          // seconds asked for; the scheduler arms `until` from it
  double until = 0;             // scaled or unscaled time at which the wait ends
  std::int64_t afterFrame = 0;  // no wait ends in the frame in which it began
  std::function<bool()> condition;
  RoutineId other = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    coro::suspend_always await_transform(WaitFrame);
    coro::suspend_always await_transform(WaitSeconds w);
    coro::suspend_always await_transform(WaitRealSeconds w);
    coro::suspend_always await_transform(WaitUntil w);
    coro::suspend_always await_transform(WaitRoutine w);

    // Frames are recycled by size: a routine started again and again (a pooled tip's
    // timer, a cell's income loop) allocates nothing once its size has been seen.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace platform
