#pragma once
// Where the engine's tweens live: fixed-size slots in chunks that never move, so tweens made
// one after another sit side by side, and a game that keeps making and ending tweens stops
// asking the heap once the pool has grown to its busiest moment. A slot counts its tenants,
// so a handle tells its own tween from a later one in the same slot. Beside each slot lies
// what its tenants need now and then (callbacks, a path's points), made with the slot and
// kept from one tenant to the next, so setting a callback or walking a path reuses memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/motion/tween_callback.h"
#include "platform/motion/tween_path.h"

namespace platform {

class Tween;
class TweenPool;

struct TweenSlot {
  // Room for the largest tween (a rotation through the caller's functions).
  static constexpr std::size_t Bytes = 320;

  alignas(std::max_align_t) std::byte storage[Bytes];
  Tween* tween = nullptr;  // the tenant, null while free
  TweenPool* pool = nullptr;
  std::uint32_t generation = 0;  // tenants so far
  std::uint32_t index = 0;       // in the pool, for what lies beside the slot
  TweenSlot* nextFree = nullptr;
};

// A tween's callbacks; see Tween for when each runs.
struct TweenCallbacks {
  TweenCallback<void()> onComplete;
  TweenCallback<void()> onUpdate;
  TweenCallback<void()> onStepComplete;
  TweenCallback<void(int)> onWaypoint;

  void Reset() {
    onComplete.Reset();
    onUpdate.Reset();
    onStepComplete.Reset();
    onWaypoint.Reset();
  }
};

// What lies beside a slot, out of the way of the per-frame pass.
struct TweenSlotSide {
  TweenCallbacks callbacks;
  TweenPath path;  // a path tween's; its memory outlives the tenant
};

class TweenPool {
 public:
  static constexpr std::size_t SlotsPerChunk = 64;

  TweenPool() = default;
  ~TweenPool();
  TweenPool(const TweenPool&) = delete;
  TweenPool& operator=(const TweenPool&) = delete;

  // Constructs a T (a kind of Tween) in a free slot; the slot is the tween's until Free.
  template <class T, class... Args>
  T& Make(Args&&... args) {
    static_assert(sizeof(T) <= TweenSlot::Bytes, "grow TweenSlot::Bytes for this tween");
    static_assert(alignof(T) <= alignof(std::max_align_t));
    TweenSlot& slot = Acquire();
    T* made = new (slot.storage) T(std::forward<Args>(args)...);
    made->slot_ = &slot;
    slot.tween = made;
    return *made;
  }
  // Ends the tween; handles to it read empty from now on.
  void Free(Tween& tween);
  // A tenant finished or was killed: the owner sweeps once it has seen this.
  void NoteEnded() { ended_ = true; }
  bool TakeEnded() { return std::exchange(ended_, false); }
  // Expires with the pool, for handles that outlive it.
  std::weak_ptr<const void> LifeToken() const { return life_; }
  std::size_t SlotCount() const { return chunks_.size() * SlotsPerChunk; }
  TweenSlotSide& SideOf(const TweenSlot& slot) {
    return chunks_[slot.index / SlotsPerChunk]->sides[slot.index % SlotsPerChunk];
  }

 private:
  struct Chunk {
    TweenSlot slots[SlotsPerChunk];
    TweenSlotSide sides[SlotsPerChunk];
  };
  TweenSlot& Acquire();

  std::vector<std::unique_ptr<Chunk>> chunks_;
  TweenSlot* free_ = nullptr;  // the most recently freed first: its memory is likely cached
  bool ended_ = false;
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

}  // namespace platform
