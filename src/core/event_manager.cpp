#include "core/event_manager.h"

#include <algorithm>

namespace core {

EventManager::Map& EventManager::mEventDic() {
  static Map map;
  return map;
}

// The list itself while no Call holds it, else a copy put in its place: a delivery in
// progress keeps the list it started with, and the common case copies nothing.
std::vector<EVENT>& EventManager::Writable(List& list) {
  if (list.use_count() != 1) list = std::make_shared<std::vector<EVENT>>(*list);
  return *list;
}

void EventManager::Add(std::string_view key, EVENT ac) {
  auto& map = mEventDic();
  auto it = map.find(key);
  if (it == map.end()) {
    map.emplace(std::string(key), std::make_shared<std::vector<EVENT>>(1, std::move(ac)));
    return;
  }
  Writable(it->second).push_back(std::move(ac));
}

void EventManager::Remove(std::string_view key, const EVENT& ac) {
  auto& map = mEventDic();
  auto it = map.find(key);
  if (it == map.end()) return;
  const auto& list = *it->second;
  auto last = std::find(list.rbegin(), list.rend(), ac);
  if (last == list.rend()) return;
  if (list.size() == 1) {
    map.erase(it);
    return;
  }
  const auto at = list.rend() - last - 1;
  std::vector<EVENT>& writable = Writable(it->second);
  writable.erase(writable.begin() + at);
}

void EventManager::Call(std::string_view key, const EventData& data) {
  auto& map = mEventDic();
  auto it = map.find(key);
  if (it == map.end()) return;
  const List snapshot = it->second;  // handlers may replace or erase the entry
  for (const EVENT& handler : *snapshot) handler(data);
}

bool EventManager::HasKey(std::string_view key) { return mEventDic().contains(key); }

std::size_t EventManager::HandlerCount(std::string_view key) {
  auto it = mEventDic().find(key);
  return it == mEventDic().end() ? 0 : it->second->size();
}

void EventManager::Clear() { mEventDic().clear(); }

}  // namespace core
