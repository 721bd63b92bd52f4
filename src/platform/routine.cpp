#include "platform/routine.h"

#include <array>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define MUZZLE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define MUZZLE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define MUZZLE_POISON(p, n) ((void)(p), (void)(n))
#define MUZZLE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform {

namespace {

// Frames are cut side by side from blocks, in 64-byte size classes; frames larger than the
// last class come and go from the heap. A freed frame is chained through its first bytes
// for the next routine of its class. Packed frames take half the lines of heap ones (the
// heap puts a 128-byte frame every 256 bytes), so a pass that wakes a few of many reads
// fewer lines. On Linux a block is one huge page: no page-table walk for any frame, and the
// frames fall on the caches the same way in every run, so a frame costs the same each time.
//
// Each thread keeps its own blocks and chains: a frame is freed on the thread that made it,
// as the scheduler makes and ends every routine on its own thread. The blocks go when the
// thread ends; a frame that outlives that (a routine held by a static object) keeps them
// until it goes too, and frames made after the end come from the heap. A freed frame and
// the unused rest of a block stay poisoned under the address sanitizer, so a use after the
// routine ended is still caught.
constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 32;  // frames up to 2 KB
#if defined(__linux__)
constexpr std::size_t BlockSize = 2 * 1024 * 1024;
#else
constexpr std::size_t BlockSize = 64 * 1024;
#endif
constexpr std::align_val_t FrameAlignment{Granule};
constexpr std::align_val_t BlockAlignment{BlockSize};

struct Chains {
  std::array<void*, Classes> free{};
  char* rest = nullptr;  // the current block's part not yet cut
  char* restEnd = nullptr;
  void* blocks = nullptr;  // every block in the order made, chained through its first line
  void* current = nullptr;
  std::size_t live = 0;  // frames cut from the blocks and not freed
  bool closed = false;
};
thread_local Chains chains;  // trivially destructible: still readable while the thread ends

void FreeBlocks() {
  while (void* block = chains.blocks) {
    MUZZLE_UNPOISON(block, BlockSize);
    chains.blocks = *static_cast<void**>(block);
    ::operator delete(block, BlockAlignment);
  }
  chains.rest = chains.restEnd = nullptr;
  chains.current = nullptr;
}

void* NextOf(void* block) { return *static_cast<void**>(block); }

void Enter(void* block) {
  chains.current = block;
  chains.rest = static_cast<char*>(block) + Granule;
  chains.restEnd = static_cast<char*>(block) + BlockSize;
}

// When no frame is left, the blocks are cut again from the first: the routines started next
// lie side by side in start order, wherever the ones before them were.
void StartOver() {
  chains.free = {};
  if (chains.blocks) Enter(chains.blocks);
}

struct ChainsCloser {
  ~ChainsCloser() {
    chains.closed = true;
    if (chains.live == 0) FreeBlocks();
  }
};
thread_local ChainsCloser closer;

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule; }

bool InABlock(const void* frame) {
  for (void* block = chains.blocks; block; block = NextOf(block)) {
    const char* start = static_cast<const char*>(block);
    if (frame >= start && frame < start + BlockSize) return true;
  }
  return false;
}

void* Cut(std::size_t bytes) {
  // The tail of a block too small for this class stays unused.
  if (static_cast<std::size_t>(chains.restEnd - chains.rest) < bytes) {
    if (chains.current && NextOf(chains.current)) {
      Enter(NextOf(chains.current));
    } else {
      char* block = static_cast<char*>(::operator new(BlockSize, BlockAlignment));
#if defined(__linux__)
      // Only a hint: without huge pages the block is ordinary memory.
      (void)madvise(block, BlockSize, MADV_HUGEPAGE);
#endif
      *reinterpret_cast<void**>(block) = nullptr;
      if (chains.current)
        *static_cast<void**>(chains.current) = block;
      else
        chains.blocks = block;
      Enter(block);
      MUZZLE_POISON(chains.rest, BlockSize - Granule);
    }
  }
  void* frame = chains.rest;
  chains.rest += bytes;
  MUZZLE_UNPOISON(frame, bytes);
  return frame;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= Classes || chains.closed) return ::operator new(c * Granule, FrameAlignment);
  (void)&closer;  // registers the blocks' release at the end of this thread
  ++chains.live;
  if (void* p = chains.free[c]) {
    MUZZLE_UNPOISON(p, c * Granule);
    chains.free[c] = *static_cast<void**>(p);
    return p;
  }
  return Cut(c * Granule);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= Classes) return ::operator delete(frame, FrameAlignment);
  if (chains.closed) {
    if (!InABlock(frame)) return ::operator delete(frame, FrameAlignment);
    if (--chains.live == 0) FreeBlocks();
    return;
  }
  *static_cast<void**>(frame) = chains.free[c];
  chains.free[c] = frame;
  MUZZLE_POISON(frame, c * Granule);
  if (--chains.live == 0) StartOver();
}

}  // namespace platform
