/*
 * Forwards channel calls to an AudioSource component that the constructor adds to the host node.
 * Each call fetches the component again through a handle, because the node may be destroyed before
 * the channel; from then on setters do nothing and the volume reads 0.
 */
#include "core/audio_source_channel.h"

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/world/audio.h"

namespace core {

AudioSourceChannel::AudioSourceChannel(platform::Node& host) {
  auto* source = host.AddComponent<platform::AudioSource>();
  source->playOnAwake = false;  // the game starts every sound itself
  source_ = platform::Handle<platform::AudioSource>(source);
}

void AudioSourceChannel::SetVolume(float volume) {
  if (auto* s = source_.Get()) s->SetVolume(volume);
}

float AudioSourceChannel::Volume() const {
  const auto* s = source_.Get();
  return s ? s->Volume() : 0.0f;
}

void AudioSourceChannel::SetEnabled(bool enabled) {
  if (auto* s = source_.Get()) s->SetEnabled(enabled);
}

bool AudioSourceChannel::Enabled() const {
  const auto* s = source_.Get();
  return s && s->Enabled();
}

void AudioSourceChannel::SetClip(const std::string& clip) {
  // Stored whether or not the source still exists, so Clip() returns the last requested path even
  // after the node is gone.
  clip_ = clip;
  if (auto* s = source_.Get()) s->SetClip(clip);
}

void AudioSourceChannel::SetLoop(bool loop) {
  if (auto* s = source_.Get()) s->SetLoop(loop);
}

bool AudioSourceChannel::Loop() const {
  const auto* s = source_.Get();
  return s && s->Loop();
}

void AudioSourceChannel::Play() {
  if (auto* s = source_.Get()) s->Play();
}

void AudioSourceChannel::PlayOneShot(const std::string& clip) {
  // The clip is loaded here and passed straight to the source; clip_ is untouched, so Clip() still
  // names the one given to SetClip.
  if (auto* s = source_.Get()) s->PlayOneShot(platform::Engine::Current().Service<platform::Audio>().LoadClip(clip));
}

void AudioSourceChannel::Stop() {
  if (auto* s = source_.Get()) s->Stop();
}

bool AudioSourceChannel::IsPlaying() const {
  const auto* s = source_.Get();
  return s && s->IsPlaying();
}

}  // namespace core
