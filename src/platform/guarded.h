#pragma once
// Runs a hook or callback so that a failure escaping it is logged with the node's name and
// the frame goes on: one faulty behaviour never ends the game.
#include <exception>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace platform {

template <class F>
void Guarded(std::string_view who, std::string_view what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string(who) + ": " + std::string(what) + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(who) + ": " + std::string(what) + " failed");
  }
}

// The same for a hook run on every component each frame: the node's name is read only
// when something failed, so a frame of hooks that succeed touches no names.
template <class Owner, class F>
void GuardedHook(const Owner& owner, std::string_view what, F&& f) {
  try {
    f();
  } catch (...) {
    Guarded(owner.GetNode().Name(), what, [] { throw; });
  }
}

}  // namespace platform
