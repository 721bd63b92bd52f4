#include "platform/routine.h"

#include <array>
#include <new>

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

// Free frames chained through their first bytes, one chain per 64-byte size class; frames
// larger than the last class come and go from the heap. Each thread keeps its own chains
// and frees them when it ends; a frame that outlives its thread's chains (a routine held
// by a static object) goes back to the heap. A frame in a chain stays poisoned under the
// address sanitizer, so a use after the routine ended is still caught.
constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 32;  // frames up to 2 KB
constexpr std::align_val_t FrameAlignment{Granule};

struct Chains {
  std::array<void*, Classes> free{};
  bool closed = false;
};
thread_local Chains chains;  // trivially destructible: still readable while the thread ends

struct ChainsCloser {
  ~ChainsCloser() {
    for (std::size_t c = 1; c < Classes; ++c)
      while (void* p = chains.free[c]) {
        MUZZLE_UNPOISON(p, c * Granule);
        chains.free[c] = *static_cast<void**>(p);
        ::operator delete(p, FrameAlignment);
      }
    chains.closed = true;
  }
};
thread_local ChainsCloser closer;

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= Classes) return ::operator new(size);
  if (chains.closed) return ::operator new(c * Granule, FrameAlignment);
  (void)&closer;  // registers the chains' release at the end of this thread
  if (void* p = chains.free[c]) {
    MUZZLE_UNPOISON(p, c * Granule);
    chains.free[c] = *static_cast<void**>(p);
    return p;
  }
  return ::operator new(c * Granule, FrameAlignment);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= Classes) return ::operator delete(frame);
  if (chains.closed) return ::operator delete(frame, FrameAlignment);
  (void)&closer;
  *static_cast<void**>(frame) = chains.free[c];
  chains.free[c] = frame;
  MUZZLE_POISON(frame, c * Granule);
}

}  // namespace platform
