#pragma once
// The engine: owns the scenes, the frame loop and every service, and runs one frame at a
// time. One engine exists at a time; game code reaches it through Engine::Current().
//
// Frame order: engine services' BeforeUpdate (input), Start of newly active components,
// Update, routines, services' AfterUpdate (tweens, physics, animators), LateUpdate,
// services' AfterLateUpdate (layout, cameras), end of frame (scene activation, deferred
// destruction, services' EndOfFrame).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <cstddef>
#include <vector>

#include "platform/clock.h"
#include "platform/component_registry.h"
#include "platform/frame_time.h"
#include "platform/lifecycle.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/routine_scheduler.h"
#include "platform/scene_manager.h"

namespace platform {

class Engine;
class Prefs;

struct EngineOptions {
  std::filesystem::path dataDir;                        // preferences and caches
  std::vector<std::filesystem::path> resourceOverlays;  // searched before the built-in resources
  std::uint64_t seed = 0;
  std::unique_ptr<Clock> clock;  // the system clock when empty
  bool headless = true;
};

// A per-engine service (tweens, input, physics...), created on first use by
// Engine::Service<T>() and destroyed after the scenes.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void BeforeUpdate() {}
  virtual void AfterUpdate() {}
  virtual void AfterLateUpdate() {}
  virtual void EndOfFrame() {}
  // A lower order runs first within a phase.
  virtual int Order() const { return 0; }
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  FrameTime& GetTime() { return time_; }
  Clock& GetClock() { return *options_.clock; }
  Random& GetRandom() { return random_; }
  Resources& GetResources() { return resources_; }
  SceneManager& GetScenes() { return scenes_; }
  Lifecycle& GetLifecycle() { return lifecycle_; }
  RoutineScheduler& GetRoutines() { return routines_; }
  Prefs& GetPrefs() { return *prefs_; }
  ComponentRegistry& GetRegistry() { return registry_; }
  Prefabs& GetPrefabs() { return prefabs_; }
  const EngineOptions& Options() const { return options_; }

  // Runs one frame of `realSeconds` real time (scaled by the time scale for game time).
  void Frame(double realSeconds);

  // Application events, delivered to every live component.
  void DeliverPause(bool paused);
  void DeliverQuit();

  template <class T>
  T& Service() {
    const std::size_t slot = ServiceSlot<T>();
    if (slot < bySlot_.size() && bySlot_[slot]) return static_cast<T&>(*bySlot_[slot]);
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
    bySlot_[slot] = &ref;
    owned_.push_back(std::move(created));
    orderedServices_.push_back(&ref);
    SortServices();
    return ref;
  }
  template <class T>
  T* FindService() {
    const std::size_t slot = ServiceSlot<T>();
    return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
  }

 private:
  void SortServices();
  // Each service type gets a small number of its own, the same in every engine: a look-up
  // is an index (the layout and the tweens are asked for many times a frame).
  static std::size_t NextServiceSlot();
  template <class T>
  static std::size_t ServiceSlot() {
    static const std::size_t slot = NextServiceSlot();
    return slot;
  }

  EngineOptions options_;
  FrameTime time_;
  Random random_;
  Resources resources_;
  RoutineScheduler routines_;
  Lifecycle lifecycle_;
  std::unique_ptr<Prefs> prefs_;
  ComponentRegistry registry_;
  Prefabs prefabs_;
  std::vector<std::unique_ptr<EngineService>> owned_;  // in the order they were made
  std::vector<EngineService*> bySlot_;
  std::vector<EngineService*> orderedServices_;
  SceneManager scenes_;  // last: its scenes die first, while services still exist
};

}  // namespace platform
