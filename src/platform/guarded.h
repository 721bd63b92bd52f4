#pragma once
// Runs a hook or callback so that a failure escaping it is logged with the node's name and
// the frame goes on: one faulty behaviour never ends the game.
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log.h"

namespace platform {

// `nameOf()` gives the name, asked for only when something failed: the frame loop runs
// thousands of hooks and need not visit every node for its name.
template <class NameOf, class F>
void GuardedNamedBy(NameOf&& nameOf, std::string_view what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string(nameOf()) + ": " + std::string(what) + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(nameOf()) + ": " + std::string(what) + " failed");
  }
}

template <class F>
void Guarded(std::string_view who, std::string_view what, F&& f) {
  GuardedNamedBy([who] { return who; }, what, std::forward<F>(f));
}

}  // namespace platform
