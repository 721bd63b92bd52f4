#pragma once
// A scene component found or created on first access (PlayerCtrl, EnemyManager, MapCtrl).
// Instance() looks for a live component of type T in the loaded scenes; with none it
// creates the node "(singleton) <T>" carrying one, which survives scene loads. A second T
// created while one is registered destroys its own node.
//
// Subclasses extend creation through OnSingletonAwake(), which runs only on the instance
// that stays (a duplicate is gone before it could do anything).
#include <mutex>
#include <string>
#include <vector>

#include "core/game_session.h"
#include "core/type_name.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/scene.h"

namespace core {

template <class T>
class SingletonMono : public platform::Component {
 public:
  static T* Instance() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (instance_.Get()) return instance_.Get();
    std::vector<T*> found = FindLive();
    if (found.size() > 1) {
      Adopt(found.front());
      platform::Log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
          "scene might fix it.");
      return instance_.Get();
    }
    if (found.empty()) {
      const std::string nodeName = "(singleton) " + TypeName<T>();
      platform::Node* node = platform::Node::Create(nodeName);
      T* created = node->AddComponent<T>();
      Adopt(created);  // already done by its Awake unless the node was built inactive
      platform::Log::Info("[Singleton] An instance of " + TypeName<T>() + " is needed in the scene, so '" + nodeName +
                          "' was created to survive scene loads.");
    } else {
      Adopt(found.front());
      platform::Log::Info("[Singleton] Using instance already created: " + found.front()->GetNode().Name());
    }
    return instance_.Get();
  }

  // Replaces the reference (an owner tearing its object down clears it with nullptr).
  static void SetInstance(T* value) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    instance_ = platform::Handle<T>(value);
  }

 protected:
  // Keep this object alive across scene loads once it is the instance; set in the
  // subclass constructor.
  bool isDontDestroy = true;

  virtual void OnSingletonAwake() {}

  void Awake() final {
    T* self = static_cast<T*>(this);
    if (T* current = instance_.Get(); current && current != self) {
      platform::Node::Destroy(&GetNode());
      return;
    }
    Adopt(self);
    if (isDontDestroy) platform::Engine::Current().GetScenes().DontDestroyOnLoad(GetNode());
    OnSingletonAwake();
  }

 private:
  static void Adopt(T* value) {
    if (instance_.Get() == value) return;
    if (!instance_.Get()) GameSession::AtReset([] { instance_ = nullptr; });
    instance_ = platform::Handle<T>(value);
  }

  static std::vector<T*> FindLive() {
    std::vector<T*> found;
    auto& scenes = platform::Engine::Current().GetScenes();
    for (platform::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
      for (std::size_t i = 0; i < scene->RootCount(); ++i) scene->Root(i)->GetComponentsInChildren<T>(found);
    return found;
  }

  inline static platform::Handle<T> instance_;
  inline static std::recursive_mutex lock_;
};

}  // namespace core
