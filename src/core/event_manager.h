#pragma once
// The string-keyed event bus between the models that change values and the screens that
// show them. Delivery is synchronous, in subscription order. A handler is a (target,
// method) pair; two handlers are equal when both are, so a subscriber removes itself with
// a freshly made EVENT:
//   EventManager::Add(EventNames::OnChangeGold, EVENT(this, &MainUI::OnGold));
//   EventManager::Remove(EventNames::OnChangeGold, EVENT(this, &MainUI::OnGold));
// A Call delivers to the list as it was when the Call began: a change made meanwhile
// (Add/Remove/Call from inside a handler) goes to a copy and takes effect from the next
// Call; with no Call running, a change edits the list in place. A handler that throws stops the delivery and the exception
// reaches the raiser.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/event_data.h"
#include "platform/text_hash.h"

namespace core {

class EVENT {
 public:
  template <class T>
  EVENT(T* target, void (T::*method)(const EventData&)) : binding_(std::make_shared<Bound<T>>(target, method)) {}

  void operator()(const EventData& data) const { binding_->Invoke(data); }
  friend bool operator==(const EVENT& a, const EVENT& b) { return a.binding_->Equals(*b.binding_); }

 private:
  struct Binding {
    virtual ~Binding() = default;
    virtual void Invoke(const EventData& data) const = 0;
    virtual bool Equals(const Binding& other) const = 0;
  };
  template <class T>
  struct Bound final : Binding {
    Bound(T* t, void (T::*m)(const EventData&)) : target(t), method(m) {}
    void Invoke(const EventData& data) const override { (target->*method)(data); }
    bool Equals(const Binding& other) const override {
      auto* o = dynamic_cast<const Bound*>(&other);
      return o && o->target == target && o->method == method;
    }
    T* target;
    void (T::*method)(const EventData&);
  };
  std::shared_ptr<const Binding> binding_;
};

class EventManager {
 public:
  static void Add(std::string_view key, EVENT ac);
  // Removes the last occurrence of `ac`; a key whose list becomes empty is deleted.
  static void Remove(std::string_view key, const EVENT& ac);
  static void Call(std::string_view key, const EventData& data = {});

  static bool HasKey(std::string_view key);
  static std::size_t HandlerCount(std::string_view key);
  // Forgets every subscription (GameSession::Reset).
  static void Clear();

 private:
  using List = std::shared_ptr<std::vector<EVENT>>;
  static std::vector<EVENT>& Writable(List& list);
  using Map = std::unordered_map<std::string, List, platform::TextHash, std::equal_to<>>;
  static Map& mEventDic();
};

}  // namespace core
