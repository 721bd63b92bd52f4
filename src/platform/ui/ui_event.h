#pragma once
// A widget event (a button's onClick, a slider's onValueChanged): a list of callbacks run
// in the order they were added. Listeners added or removed while it runs take effect from
// the next invocation, because it runs over a copy. A listener that throws is logged and
// the rest still run.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/guarded.h"

namespace platform::widgets {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  // `who` names the widget in the log line of a failing listener.
  void Invoke(std::string_view who, Args... args) const {
    auto snapshot = listeners_;
    for (const auto& listener : snapshot)
      if (listener) Guarded(who, "event listener", [&] { listener(args...); });
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace platform::widgets
