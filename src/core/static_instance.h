#pragma once
// The "static Instance, later duplicates destroy themselves" rule of the scene objects that
// must exist once (GameApp, SDKManager, SoundManager). The owner calls Claim from its
// Awake; the reference reads as null once the object is destroyed.
#include "core/game_session.h"
#include "platform/engine.h"
#include "platform/node.h"

namespace core {

template <class T>
class StaticInstance {
 public:
  static T* Get() { return instance_.Get(); }

  // True when `self` becomes the instance (its node then survives scene loads when
  // `keepAlive`); false when another instance lives, in which case `self`'s node is
  // destroyed and the caller should do nothing more.
  static bool Claim(T& self, bool keepAlive = true) {
    if (T* current = instance_.Get(); current && current != &self) {
      platform::Node::Destroy(&self.GetNode());
      return false;
    }
    if (!instance_.Get()) {
      instance_ = platform::Handle<T>(&self);
      GameSession::AtReset([] { instance_ = nullptr; });
    }
    if (keepAlive) platform::Engine::Current().GetScenes().DontDestroyOnLoad(self.GetNode());
    return true;
  }

  // For an owner that tears its object down and wants the next one to take over.
  static void Set(T* value) { instance_ = platform::Handle<T>(value); }

 private:
  inline static platform::Handle<T> instance_;
};

}  // namespace core
