#pragma once
// Base of everything that lives in a scene, and the weak handle that reads as null once its
// object has been destroyed (the game compares handles against null to learn that).
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class ObjectWatch;

class Object {
 public:
  explicit Object(std::string name = {});
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::uint64_t InstanceId() const { return id_; }
  // Destroy() was called; the object still works until the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

  std::weak_ptr<const void> LifeToken() const { return life_; }

 protected:
  // A twin: the same name, but an identity and a life of its own (prefab clones copy
  // freshly read components; nothing else copies objects).
  Object(const Object& other);

 private:
  friend class Lifecycle;
  friend class ObjectWatch;
  std::shared_ptr<const void> life_;  // only its expiry matters: handles watch it
  mutable ObjectWatch* watches_ = nullptr;  // told of the destruction before the memory goes
  std::string name_;
  std::uint64_t id_;
  bool destroyPending_ = false;
};

// A watch on one object that reads Gone() once the object is destroyed, without going back
// to the object (or a shared counter) to ask: the object's destructor tells its watches.
// For what asks every frame, such as a tween moving the object. Watches and objects live on
// one thread; either may go first.
class ObjectWatch {
 public:
  ObjectWatch() = default;
  ~ObjectWatch() { Stop(); }
  ObjectWatch(const ObjectWatch&) = delete;
  ObjectWatch& operator=(const ObjectWatch&) = delete;

  // Watches `object` from now on, in place of any other.
  void Start(const Object& object);
  // Watches nothing: Gone() reads false.
  void Stop();
  bool Gone() const { return gone_; }

 private:
  friend class Object;
  const Object* object_ = nullptr;
  ObjectWatch* prev_ = nullptr;
  ObjectWatch* next_ = nullptr;
  bool gone_ = false;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : ptr_(object) {
    if (object) life_ = object->LifeToken();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const {
    T* p = Get();
    assert(p && "handle to a destroyed object: compare it against null before use");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const Handle& h, std::nullptr_t) { return h.Get() == nullptr; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& h, const T* p) { return h.Get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace platform
