#include "core/event_subscriptions.h"

namespace core {

void EventSubscriptions::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  for (const Entry& entry : entries_) EventManager::Add(entry.key, entry.handler);
}

void EventSubscriptions::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  // Removing takes the last occurrence: in reverse, a handler added twice leaves in order.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) EventManager::Remove(it->key, it->handler);
}

}  // namespace core
