/*
 * Builds the engine, runs its frames and tears it down. The constructor publishes the object that
 * Current() returns, and the destructor withdraws it once scenes and services are gone. Frame()
 * moves time on first, then runs its phases in a fixed order, with service calls guarded so that
 * one that throws does not stop the rest. Pause and quit events bypass the frame and go straight
 * to the live components.
 */
#include "platform/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/component.h"
#include "platform/guarded.h"
#include "platform/node.h"
#include "platform/prefs.h"

namespace platform {

namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      resources_(options_.resourceOverlays),
      routines_(time_),
      lifecycle_(routines_),
      prefabs_(resources_, registry_),
      scenes_(lifecycle_) {
  assert(!current && "only one Engine may exist at a time: destroy the old one first");
  current = this;
  // Filled in before any frame, because GetClock() and Frame() dereference the clock unchecked.
  if (!options_.clock) options_.clock = std::make_unique<SystemClock>();
  prefs_ = std::make_unique<Prefs>(options_.dataDir / "prefs.sqlite");
}

Engine::~Engine() {
  // Scenes go first, while every service their hooks may call still exists.
  scenes_.UnloadAll();
  // These lists hold plain pointers into owned_, so they are emptied before the services die;
  // FindService() then answers null.
  orderedServices_.clear();
  bySlot_.clear();
  // The last made first: a service may use those that were there before it.
  while (!owned_.empty()) owned_.pop_back();
  // Withdrawn only now, so hooks and service destructors above can still call Current().
  current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "no Engine exists: create one before using scene objects");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

std::size_t Engine::NextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Engine::SortServices() {
  // Stable, so services of equal Order() run in the order they were created.
  std::stable_sort(orderedServices_.begin(), orderedServices_.end(),
                   [](EngineService* a, EngineService* b) { return a->Order() < b->Order(); });
}

void Engine::Frame(double realSeconds) {
  time_.frameCount++;
  time_.unscaledDeltaTime = realSeconds;
  // A frame of 0.02 s at timeScale 0.5 gives a deltaTime of 0.01, while unscaledTime still grows
  // by 0.02.
  time_.deltaTime = realSeconds * time_.timeScale;
  time_.unscaledTime += realSeconds;
  time_.time += time_.deltaTime;
  options_.clock->FramePassed(realSeconds);

  // A service created during a phase joins from the next phase on.
  auto each = [this](auto phase, std::string_view what) {
    const std::size_t count = orderedServices_.size();
    for (std::size_t i = 0; i < count; ++i) Guarded("engine", what, [&] { phase(*orderedServices_[i]); });
  };
  each([](EngineService& s) { s.BeforeUpdate(); }, "BeforeUpdate");
  lifecycle_.RunStarts();
  lifecycle_.RunUpdates();
  routines_.Tick();
  each([](EngineService& s) { s.AfterUpdate(); }, "AfterUpdate");
  lifecycle_.RunLateUpdates();
  each([](EngineService& s) { s.AfterLateUpdate(); }, "AfterLateUpdate");
  scenes_.EndOfFrame();
  lifecycle_.FlushDestroyed();
  lifecycle_.Compact();
  each([](EngineService& s) { s.EndOfFrame(); }, "EndOfFrame");
}

namespace {

void CollectLive(Node& n, std::vector<Handle<Component>>& out) {
  for (std::size_t i = 0; i < n.ComponentCount(); ++i)
    if (n.ComponentAt(i)->IsActiveAndEnabled()) out.emplace_back(n.ComponentAt(i));
  // Depth first: a node's own components come before those of its children.
  for (std::size_t i = 0; i < n.ChildCount(); ++i) CollectLive(*n.Child(i), out);
}

std::vector<Handle<Component>> LiveComponents(SceneManager& scenes) {
  std::vector<Handle<Component>> out;
  for (Scene* s : {&scenes.PersistentScene(), &scenes.ActiveScene()})
    for (std::size_t i = 0; i < s->RootCount(); ++i) CollectLive(*s->Root(i), out);
  return out;
}

}  // namespace

// The list is complete before the first hook runs, so a component disabled by an earlier hook
// still gets the event, while a handle that gives null is skipped.
void Engine::DeliverPause(bool paused) {
  for (auto& h : LiveComponents(scenes_))
    if (Component* c = h.Get())
      Guarded(c->GetNode().Name(), "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::DeliverQuit() {
  for (auto& h : LiveComponents(scenes_))
    if (Component* c = h.Get()) Guarded(c->GetNode().Name(), "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

}  // namespace platform
