#pragma once
// A subscriber's event handlers, stated once where it is made:
//   events_.Add(EventNames::OnChangeGold, this, &MainUI::OnChangeGold);
// Subscribe() puts every one on the bus, Unsubscribe() takes every one off, and the
// destructor takes off whatever is still on, so adding a handler can never forget its
// removal and no handler outlives its target. Screens get one from UIBase (Events()), on
// the bus exactly while the screen is shown; a component holds its own and calls
// Subscribe/Unsubscribe from OnEnable/OnDisable.
#include <string>
#include <string_view>
#include <vector>

#include "core/event_manager.h"

namespace core {

class EventSubscriptions {
 public:
  EventSubscriptions() = default;
  EventSubscriptions(const EventSubscriptions&) = delete;
  EventSubscriptions& operator=(const EventSubscriptions&) = delete;
  ~EventSubscriptions() { Unsubscribe(); }

  // A handler added while subscribed goes on the bus at once.
  template <class T>
  void Add(std::string_view key, T* target, void (T::*method)(const EventData&)) {
    entries_.push_back({std::string(key), EVENT(target, method)});
    if (subscribed_) EventManager::Add(key, entries_.back().handler);
  }

  // Both are idempotent: a second Subscribe does not deliver twice.
  void Subscribe();
  void Unsubscribe();
  bool Subscribed() const { return subscribed_; }
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::string key;
    EVENT handler;
  };
  std::vector<Entry> entries_;
  bool subscribed_ = false;
};

}  // namespace core
