/*
 * Gives each object its own id and life token, and links its watches in a list that Start and Stop
 * edit and the object's destructor empties, marking each one gone.
 */
#include "platform/object.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object(std::string name) : life_(std::make_shared<char>(0)), name_(std::move(name)), id_(nextId++) {}

Object::Object(const Object& other) : life_(std::make_shared<char>(0)), name_(other.name_), id_(nextId++) {}

Object::~Object() {
  for (ObjectWatch* w = watches_; w;) {
    // Saved first, because the watch's links are cleared below.
    ObjectWatch* next = w->next_;
    w->object_ = nullptr;
    w->prev_ = w->next_ = nullptr;
    w->gone_ = true;
    w = next;
  }
}

void ObjectWatch::Start(const Object& object) {
  Stop();
  object_ = &object;
  next_ = object.watches_;
  if (next_) next_->prev_ = this;
  object.watches_ = this;
}

void ObjectWatch::Stop() {
  // Reset before the early return: a watch whose object has died has no `object_` but still reads
  // gone.
  gone_ = false;
  if (!object_) return;
  (prev_ ? prev_->next_ : object_->watches_) = next_;
  if (next_) next_->prev_ = prev_;
  object_ = nullptr;
  prev_ = next_ = nullptr;
}

}  // namespace platform
