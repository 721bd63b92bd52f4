/*
 * Narrows the set of cores one adopted thread may run on, using Linux affinity calls; elsewhere
 * the methods do nothing. Adopt saves the thread and its original set, and KeepOff derives each
 * new set from that.
 */
#include "platform/thread_cores.h"

#ifdef __linux__
#include <sched.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef __linux__
struct ThreadCores::Adopted {
  pid_t thread = 0;
  cpu_set_t allowed{};
};

void ThreadCores::Adopt() {
  auto adopted = std::make_unique<Adopted>();
  // The kernel's thread id lets KeepOff act on this thread from another one.
  adopted->thread = gettid();
  if (sched_getaffinity(0, sizeof adopted->allowed, &adopted->allowed) != 0 || CPU_COUNT(&adopted->allowed) < 2) return;
  adopted_ = std::move(adopted);
}

void ThreadCores::KeepOff(int core) {
  if (!adopted_ || core < 0 || core >= CPU_SETSIZE || !CPU_ISSET(core, &adopted_->allowed)) return;
  if (avoiding_.load(std::memory_order_relaxed) == core) return;
  // Starting from the saved set gives back the core avoided before: with cores 0 to 3, KeepOff(1)
  // and then KeepOff(2) leaves 0, 1 and 3.
  cpu_set_t others = adopted_->allowed;
  CPU_CLR(core, &others);
  // The core is remembered only on success, so a failed call is tried again next time.
  if (sched_setaffinity(adopted_->thread, sizeof others, &others) == 0)
    avoiding_.store(core, std::memory_order_relaxed);
}

int ThreadCores::CurrentCore() { return sched_getcpu(); }
#else
struct ThreadCores::Adopted {};
void ThreadCores::Adopt() {}
void ThreadCores::KeepOff(int) {}
int ThreadCores::CurrentCore() { return -1; }
#endif

// Defined here because unique_ptr needs the complete Adopted type to destroy it.
ThreadCores::ThreadCores() = default;
ThreadCores::~ThreadCores() = default;

}  // namespace platform
