#pragma once
// A sound tied to one animation state: each time the animator on this node enters `state`,
// the node's audio source is given `soundClip` and plays it, at the volume of the player's
// sound switch (silent with sound off). Layout fields: "state" (the state's name),
// "soundClip" (a resource path, "Sound/ClipIn"). The clip is loaded once, when created.
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/world/audio_backend.h"

namespace platform {
class Animator;
class AudioSource;
}  // namespace platform

namespace core {

class PlaySoundScript final : public platform::Component {
 public:
  std::string state;
  std::string soundClip;

  void Deserialize(const nlohmann::json& fields) override;
  // How many times the clip has been started, for tests and the driver.
  int PlayCount() const { return plays_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStateEntered(const std::string& entered);

  platform::AudioClipRef clip_;
  platform::Handle<platform::Animator> animator_;
  int listener_ = 0;
  int plays_ = 0;
};

}  // namespace core
