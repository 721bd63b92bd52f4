#pragma once
// Texts by key, in the order the keys first arrived (a later set keeps the key's place):
// the promotion feeds pick videos by position, so the order must not depend on the keys.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace publisher {

class KeyedTexts {
 public:
  using Entry = std::pair<std::string, std::string>;

  void Set(std::string_view key, std::string value) {
    if (std::string* v = Find(key))
      *v = std::move(value);
    else
      entries_.emplace_back(std::string(key), std::move(value));
  }
  std::string* Find(std::string_view key) {
    for (Entry& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  const std::string* Find(std::string_view key) const { return const_cast<KeyedTexts*>(this)->Find(key); }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // The value, or the empty text.
  std::string Get(std::string_view key) const {
    const std::string* v = Find(key);
    return v ? *v : std::string();
  }
  bool Remove(std::string_view key) {
    return std::erase_if(entries_, [&](const Entry& e) { return e.first == key; }) > 0;
  }
  void Clear() { entries_.clear(); }
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const Entry& At(std::size_t i) const { return entries_[i]; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace publisher
