/*
 * Turns a source's settings into voices of the Audio service's backend. The clip has one voice,
 * restarted by Play, while each one-shot adds its own voice and volume scale to a list, so that
 * later volume and mute changes can be worked out again for everything sounding. The backend is
 * looked up at each use and not kept. With no voice recorded, stopping, querying and changing
 * volume return without needing a current engine.
 */
#include "platform/world/audio_source.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/world/audio.h"

namespace platform {

namespace {

AudioBackend& Backend() { return Engine::Current().Service<Audio>().Backend(); }

}  // namespace

void AudioSource::SetClip(std::string_view path) { clip_ = Engine::Current().Service<Audio>().LoadClip(path); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  if (voice_ == 0 && oneShots_.empty()) return;
  AudioBackend& backend = Backend();
  if (voice_) backend.SetVolume(voice_, Effective(1));
  for (auto [voice, scale] : oneShots_) backend.SetVolume(voice, Effective(scale));
}

// Drops voices that ended by themselves. PlayOneShot calls it before adding one, which keeps the
// list from growing with every shot ever played.
void AudioSource::ForgetFinished() {
  AudioBackend& backend = Backend();
  if (voice_ && !backend.IsPlaying(voice_)) voice_ = 0;
  std::erase_if(oneShots_, [&](const auto& shot) { return !backend.IsPlaying(shot.first); });
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("audio source on " + GetNode().Name() + " is inactive or disabled: it cannot play");
    return;
  }
  AudioBackend& backend = Backend();
  if (voice_) backend.Stop(voice_);
  // Without a clip the old voice is still stopped and voice_ becomes 0. One-shots play on.
  voice_ = clip_ ? backend.Play(*clip_, Effective(1), loop_) : 0;
}

void AudioSource::Stop() {
  if (voice_ == 0 && oneShots_.empty()) return;
  AudioBackend& backend = Backend();
  if (voice_) backend.Stop(voice_);
  for (auto [voice, scale] : oneShots_) backend.Stop(voice);
  voice_ = 0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  if (!clip) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("audio source on " + GetNode().Name() + " is inactive or disabled: it cannot play");
    return;
  }
  ForgetFinished();
  // A voice of 0 means the backend could not play the clip, so nothing is recorded.
  if (VoiceId voice = Backend().Play(*clip, Effective(volumeScale), false)) oneShots_.emplace_back(voice, volumeScale);
}

bool AudioSource::IsPlaying() const {
  if (voice_ == 0 && oneShots_.empty()) return false;
  AudioBackend& backend = Backend();
  if (voice_ && backend.IsPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const auto& s) { return backend.IsPlaying(s.first); });
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Deserialize(const nlohmann::json& f) {
  const LayoutFields fields(f, *this);
  std::string clip;
  fields.Read("clip", clip);
  // While the path stays empty, the present clip is kept and nothing is loaded.
  if (!clip.empty()) SetClip(clip);
  fields.Read("loop", loop_);
  // Read into a local so that volume_ only receives the clamped value: 1.5 becomes 1.
  float volume = volume_;
  fields.Read("volume", volume);
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  fields.Read("mute", mute_);
  fields.Read("playOnAwake", playOnAwake);
}

}  // namespace platform
