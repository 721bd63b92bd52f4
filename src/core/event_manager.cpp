#include "core/event_manager.h"

#include <algorithm>

namespace core {

EventManager::Map& EventManager::mEventDic() {
  static Map map;
  return map;
}

void EventManager::Add(std::string_view key, EVENT ac) {
  auto& map = mEventDic();
  auto it = map.find(key);
  if (it == map.end()) {
    map.emplace(std::string(key), std::make_shared<const std::vector<EVENT>>(1, std::move(ac)));
    return;
  }
  auto longer = std::make_shared<std::vector<EVENT>>(*it->second);
  longer->push_back(std::move(ac));
  it->second = std::move(longer);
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
  auto shorter = std::make_shared<std::vector<EVENT>>(list);
  shorter->erase(shorter->begin() + (list.rend() - last - 1));
  it->second = std::move(shorter);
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
