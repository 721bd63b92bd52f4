/*
 * Awake resolves the clip and the animator, OnEnable and OnDisable keep one listener on that
 * animator while the component is enabled, and OnStateEntered filters the reported states and
 * starts the sound.
 */
#include "core/play_sound_script.h"

#include "core/sound_manager.h"
#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/motion/animator.h"
#include "platform/node.h"
#include "platform/world/audio.h"
#include "platform/world/audio_source.h"

namespace core {

void PlaySoundScript::Deserialize(const nlohmann::json& fields) {
  platform::LayoutFields f(fields, *this);
  f.Read("state", state);
  f.Read("soundClip", soundClip);
}

void PlaySoundScript::Awake() {
  if (!soundClip.empty()) clip_ = platform::Engine::Current().Service<platform::Audio>().LoadClip(soundClip);
  animator_ = GetNode().GetComponent<platform::Animator>();
  if (!animator_.Get())
    platform::Log::Warning("PlaySoundScript on " + GetNode().Name() + ": no animator on the node; \"" + soundClip +
                           "\" never plays");
}

void PlaySoundScript::OnEnable() {
  // The callback captures this, so its id is kept for OnDisable to take it off again.
  if (platform::Animator* animator = animator_.Get())
    listener_ = animator->AddStateEnteredListener([this](const std::string& entered) { OnStateEntered(entered); });
}

void PlaySoundScript::OnDisable() {
  // Nothing is removed when the animator is already gone or when OnEnable found none and left the
  // id at 0.
  if (platform::Animator* animator = animator_.Get(); animator && listener_)
    animator->RemoveStateEnteredListener(listener_);
  listener_ = 0;
}

void PlaySoundScript::OnStateEntered(const std::string& entered) {
  if (entered != state || !clip_) return;
  platform::AudioSource* source = GetNode().GetComponent<platform::AudioSource>();
  if (!source) return;
  const SoundManager* sound = SoundManager::Instance();
  // Without a SoundManager the clip plays at full volume. A muted play still counts in plays_.
  source->SetVolume(sound && sound->GetSoundState() == 0 ? 0.0f : 1.0f);
  source->SetClip(clip_);
  source->Play();
  ++plays_;
}

}  // namespace core
