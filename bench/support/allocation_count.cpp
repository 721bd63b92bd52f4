#include "allocation_count.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long long allocations = 0;
}  // namespace

long long bench_support::ThreadAllocations() { return allocations; }

// The replaced pair is malloc/free on both sides; GCC still pairs the names and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
