#include "platform/object.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object(std::string name) : life_(std::make_shared<char>(0)), name_(std::move(name)), id_(nextId++) {}

Object::Object(const Object& other) : life_(std::make_shared<char>(0)), name_(other.name_), id_(nextId++) {}

Object::~Object() = default;

}  // namespace platform
