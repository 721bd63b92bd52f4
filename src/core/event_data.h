#pragma once
// The one boxed payload of an event: nothing, or one value of any type (double, int,
// bool, text, a vector, an enum...). A handler unboxes it as the exact type the raiser
// boxed; any other type throws std::logic_error naming both types.
#include <any>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace core {

class EventData {
 public:
  EventData() = default;
  EventData(std::nullptr_t) {}
  EventData(const char* text) : value_(std::string(text)) {}
  template <class V>
  requires(!std::is_same_v<std::decay_t<V>, EventData> && !std::is_same_v<std::decay_t<V>, std::nullptr_t>)
      EventData(V&& value)
      : value_(std::forward<V>(value)) {}

  bool IsNull() const { return !value_.has_value(); }
  template <class V>
  bool Is() const {
    return value_.type() == typeid(V);
  }
  // The boxed value itself, to be changed in place: a payload raised again and again keeps
  // its memory. Null when the box holds another type.
  template <class V>
  V* Edit() {
    return std::any_cast<V>(&value_);
  }
  template <class V>
  const V& As() const {
    if (const V* v = std::any_cast<V>(&value_)) return *v;
    ThrowWrongType(typeid(V));
  }

 private:
  [[noreturn]] void ThrowWrongType(const std::type_info& wanted) const;
  std::any value_;
};

}  // namespace core
