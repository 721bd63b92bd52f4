#include "platform/routine.h"

namespace platform {

coro::suspend_always Routine::promise_type::await_transform(WaitFrame) {
  wait = {};
  wait.kind = WaitKind::Frame;
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = {};
  wait.kind = WaitKind::Seconds;
  wait.duration = w.seconds;
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = {};
  wait.kind = WaitKind::RealSeconds;
  wait.duration = w.seconds;
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = {};
  wait.kind = WaitKind::Until;
  wait.condition = std::move(w.condition);
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitRoutine w) {
  wait = {};
  wait.kind = WaitKind::Routine;
  wait.other = w.id;
  return {};
}

}  // namespace platform
