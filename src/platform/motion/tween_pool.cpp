#include "platform/motion/tween_pool.h"

#include "platform/motion/tween.h"

namespace platform {

TweenPool::~TweenPool() {
  for (auto& chunk : chunks_)
    for (TweenSlot& slot : chunk->slots)
      if (slot.tween) Free(*slot.tween);
}

TweenSlot& TweenPool::Acquire() {
  if (!free_) {
    // A new chunk's slots go on the free list last to first, so they are handed out in
    // address order.
    const std::size_t first = SlotCount();
    auto& chunk = chunks_.emplace_back(std::make_unique<Chunk>());
    for (std::size_t i = SlotsPerChunk; i-- > 0;) {
      TweenSlot& slot = chunk->slots[i];
      slot.pool = this;
      slot.index = static_cast<std::uint32_t>(first + i);
      slot.nextFree = free_;
      free_ = &slot;
    }
  }
  TweenSlot& slot = *free_;
  free_ = slot.nextFree;
  slot.nextFree = nullptr;
  return slot;
}

void TweenPool::Free(Tween& tween) {
  TweenSlot& slot = *tween.slot_;
  ++slot.generation;
  slot.tween = nullptr;
  tween.~Tween();
  // The next tenant starts with none; the captures go with this one.
  SideOf(slot).callbacks.Reset();
  slot.nextFree = free_;
  free_ = &slot;
}

}  // namespace platform
