#pragma once
// Keeps one thread off the core another runs on: the preferences store's fold thread off the
// core its sets last ran on, so that on a machine whose other cores are busy the fold never
// takes the sets' core for a scheduler tick. Where the system gives no such control, or the
// thread may use only one core, it does nothing.
#include <atomic>
#include <memory>

namespace platform {

class ThreadCores {
 public:
  ThreadCores();
  ~ThreadCores();
  ThreadCores(const ThreadCores&) = delete;
  ThreadCores& operator=(const ThreadCores&) = delete;

  // On the thread to keep off: records it and the cores it may use. Before any KeepOff.
  void Adopt();
  // Lets the adopted thread use every core it may but `core` (from CurrentCore), where that
  // leaves it one; from any thread. A system call only when `core` differs from the last.
  void KeepOff(int core);
  // The core the calling thread runs on, or -1.
  static int CurrentCore();

 private:
  struct Adopted;
  std::unique_ptr<Adopted> adopted_;
  std::atomic<int> avoiding_{-1};
};

}  // namespace platform
