#pragma once
// A tween's callback: any callable whose captures fit in Capacity bytes, held inline, so
// setting one never asks the heap. A callable too large for it does not compile: capture a
// pointer, a reference or a handle instead of the thing itself. Move-only, so captures may
// be move-only too. Empty when made from nullptr, an empty std::function or a null function
// pointer.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <class Signature>
class TweenCallback;

template <class R, class... Args>
class TweenCallback<R(Args...)> {
 public:
  // Room for a handful of pointers, or a std::function passed on.
  static constexpr std::size_t Capacity = 48;

  TweenCallback() = default;
  TweenCallback(std::nullptr_t) {}
  template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, TweenCallback> && std::is_invocable_r_v<R, D&, Args...>)
  TweenCallback(F&& f) {
    static_assert(sizeof(D) <= Capacity, "this callback's captures do not fit: capture a pointer or a handle");
    static_assert(alignof(D) <= alignof(std::max_align_t));
    static_assert(std::is_nothrow_move_constructible_v<D>, "a callback must move without throwing");
    if constexpr (Nullable<D>) {
      if (f == nullptr) return;
    }
    ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
    ops_ = &OpsOf<D>;
  }
  TweenCallback(TweenCallback&& other) noexcept { TakeFrom(other); }
  TweenCallback& operator=(TweenCallback&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  TweenCallback(const TweenCallback&) = delete;
  TweenCallback& operator=(const TweenCallback&) = delete;
  ~TweenCallback() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // Like std::function, a const call may run a callable that changes its own captures.
  R operator()(Args... args) const { return ops_->invoke(storage_, std::forward<Args>(args)...); }
  // Destroys the callable and its captures.
  void Reset() {
    if (const Ops* ops = std::exchange(ops_, nullptr)) ops->destroy(storage_);
  }

 private:
  struct Ops {
    R (*invoke)(void* callable, Args&&... args);
    void (*moveTo)(void* from, void* to);  // move-constructs at `to` and destroys `from`
    void (*destroy)(void* callable);
  };
  template <class D>
  static constexpr bool Nullable =
      std::is_pointer_v<D> || std::is_member_pointer_v<D> || std::is_same_v<D, std::function<R(Args...)>>;
  template <class D>
  static constexpr Ops OpsOf = {
      [](void* c, Args&&... args) -> R { return std::invoke(*static_cast<D*>(c), std::forward<Args>(args)...); },
      [](void* from, void* to) {
        D& source = *static_cast<D*>(from);
        ::new (to) D(std::move(source));
        source.~D();
      },
      [](void* c) { static_cast<D*>(c)->~D(); },
  };

  void TakeFrom(TweenCallback& other) noexcept {
    if (!other.ops_) return;
    other.ops_->moveTo(other.storage_, storage_);
    ops_ = std::exchange(other.ops_, nullptr);
  }

  alignas(std::max_align_t) mutable std::byte storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace platform
