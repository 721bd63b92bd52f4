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

// Kept small: it lives in every routine's frame, and a frame the pass resumes should fit
// in as few cache lines as it can.
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0;           // asked for; the scheduler files the time the wait ends at
  std::int64_t afterFrame = 0;  // no wait ends in the frame in which it began
  // The awaited operand's own condition: it lives in the routine's frame until the routine
  // resumes, as every operand of a co_await does.
  const std::function<bool()>* condition = nullptr;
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

    // Inline, so that a routine's body arms its next wait without a call.
    coro::suspend_always await_transform(WaitFrame) { return Arm(WaitKind::Frame); }
    coro::suspend_always await_transform(WaitSeconds w) {
      wait.seconds = w.seconds;
      return Arm(WaitKind::Seconds);
    }
    coro::suspend_always await_transform(WaitRealSeconds w) {
      wait.seconds = w.seconds;
      return Arm(WaitKind::RealSeconds);
    }
    // A temporary, so that what the wait points at cannot change or go while it waits.
    coro::suspend_always await_transform(WaitUntil&& w) {
      wait.condition = &w.condition;
      return Arm(WaitKind::Until);
    }
    coro::suspend_always await_transform(WaitRoutine w) {
      wait.other = w.id;
      return Arm(WaitKind::Routine);
    }

    // Frames are recycled by size: a routine started again and again (a pooled tip's
    // timer, a cell's income loop) allocates nothing once its size has been seen. They
    // start on a cache line, so a small frame is read in as few lines as its size allows.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

   private:
    // The scheduler reads only the fields of the wait's own kind and sets `afterFrame`.
    coro::suspend_always Arm(WaitKind kind) {
      wait.kind = kind;
      return {};
    }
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
