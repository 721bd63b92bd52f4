/*
 * Keeps key and axis states by name in two lists that setters fill and getters read. Names are
 * added on first use, and one never set reads as not held or 0.
 */
#include "platform/input.h"

#include <algorithm>

namespace platform {

Input::Key* Input::FindKey(std::string_view key) {
  auto it = std::find_if(keys_.begin(), keys_.end(), [key](const Key& k) { return k.name == key; });
  return it == keys_.end() ? nullptr : &*it;
}

const Input::Key* Input::FindKey(std::string_view key) const {
  auto it = std::find_if(keys_.begin(), keys_.end(), [key](const Key& k) { return k.name == key; });
  return it == keys_.end() ? nullptr : &*it;
}

void Input::SetKey(std::string_view key, bool held) {
  Key* k = FindKey(key);
  if (!k) {
    // Growing the vector can move its elements, so a pointer from FindKey must not be kept across
    // this.
    keys_.push_back({std::string(key)});
    k = &keys_.back();
  }
  // Only the change from up to held counts as a press. Release leaves down set, so a tap within
  // one frame is still seen.
  if (held && !k->held) k->down = true;
  k->held = held;
}

bool Input::GetKey(std::string_view key) const {
  const Key* k = FindKey(key);
  return k && k->held;
}

bool Input::GetKeyDown(std::string_view key) const {
  const Key* k = FindKey(key);
  return k && k->down;
}

void Input::SetAxis(std::string_view axis, float value) {
  auto it = std::find_if(axes_.begin(), axes_.end(), [axis](const Axis& a) { return a.name == axis; });
  if (it == axes_.end()) {
    axes_.push_back({std::string(axis), value});
  } else {
    it->value = value;
  }
}

float Input::GetAxis(std::string_view axis) const {
  auto it = std::find_if(axes_.begin(), axes_.end(), [axis](const Axis& a) { return a.name == axis; });
  return it == axes_.end() ? 0.0f : it->value;
}

void Input::EndOfFrame() {
  for (Key& k : keys_) k.down = false;
  // Other axes keep their value until set again.
  SetAxis("Mouse X", 0);
  SetAxis("Mouse Y", 0);
}

}  // namespace platform
