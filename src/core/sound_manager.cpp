/*
 * Reads the player's switches and loads the clips on waking, then plays effects and the looping
 * track through two channels, each built on its own node at first use. The sound switch acts as a
 * volume: PlaySound sets it at every start, and SetSoundState pushes it to the channels that
 * exist. The walk and rain sources belong to another object and are held weakly, so each use has
 * to lock them first.
 */
#include "core/sound_manager.h"

#include <string>

#include "core/audio_source_channel.h"
#include "core/player_data.h"
#include "core/static_instance.h"
#include "core/vibrate_manager.h"
#include "platform/engine.h"
#include "platform/world/audio.h"

namespace core {

namespace {
constexpr std::string_view SoundStateKey = "SoundState";
constexpr std::string_view VibrateStateKey = "VibrateState";
constexpr std::int64_t VibrateMilliseconds = 100;
}  // namespace

std::string_view SoundManager::SoundName(Sound sound) {
  switch (sound) {
    case Sound::Fire: return "Fire";
    case Sound::Reload: return "Reload";
    case Sound::Boom: return "Boom";
    case Sound::Click: return "Click";
    case Sound::Walk: return "Walk";
    case Sound::ByAttack: return "ByAttack";
    case Sound::CloneGun: return "CloneGun";
    case Sound::DragGun: return "DragGun";
    case Sound::MergeGun: return "MergeGun";
    case Sound::ShouQiangFire: return "ShouQiangFire";
    case Sound::PenZiFire: return "PenZiFire";
  }
  return "";
}

SoundManager* SoundManager::Instance() { return StaticInstance<SoundManager>::Get(); }

void SoundManager::Awake() {
  // A copy that fails the claim stops here, before reading settings or loading clips.
  if (!StaticInstance<SoundManager>::Claim(*this)) return;
  // Only 1 means on; any other stored number reads as off.
  isSound = PlayerData::GetInt(SoundStateKey, 1) == 1;
  isVibrate = PlayerData::GetInt(VibrateStateKey, 1) == 1;
  LoadClips();
}

AudioChannel& SoundManager::Ensure(std::unique_ptr<AudioChannel>& channel, platform::Handle<platform::Node>& host,
                                   const char* nodeName) {
  // A channel object can outlast the node it was built on. The host handle then reads null, and
  // both are made anew, the assignment destroying the old channel.
  if (!host.Get() || !channel) {
    platform::Node* node = platform::Node::Create(nodeName);
    host = node;
    channel = factory_ ? factory_(*node) : std::make_unique<AudioSourceChannel>(*node);
  }
  return *channel;
}

namespace {
// "Sound/" + the sound's name, made once.
const std::string& ClipPath(SoundManager::Sound sound) {
  // Entry i belongs to the enum value i, so the values must run from 0 without gaps and SoundCount
  // must match them.
  static const std::array<std::string, SoundManager::SoundCount> paths = [] {
    std::array<std::string, SoundManager::SoundCount> p;
    for (int i = 0; i < SoundManager::SoundCount; ++i)
      p[static_cast<std::size_t>(i)] =
          "Sound/" + std::string(SoundManager::SoundName(static_cast<SoundManager::Sound>(i)));
    return p;
  }();
  // There is no range check here: callers go through HasClip first.
  return paths[static_cast<std::size_t>(sound)];
}
}  // namespace

bool SoundManager::HasClip(Sound sound) {
  const auto index = static_cast<std::size_t>(sound);
  // A negative value becomes a huge unsigned index, so this one comparison covers both ends.
  if (index >= hasClip_.size()) return false;
  // An empty optional means not looked up yet. A missing clip is remembered as false and is not
  // searched for again.
  if (!hasClip_[index]) hasClip_[index] = platform::Engine::Current().GetResources().Has(ClipPath(sound));
  return *hasClip_[index];
}

void SoundManager::LoadClips() {
  platform::Audio& audio = platform::Engine::Current().Service<platform::Audio>();
  for (int i = 0; i < SoundCount; ++i)
    if (const auto sound = static_cast<Sound>(i); HasClip(sound)) audio.LoadClip(ClipPath(sound));
}

void SoundManager::PlaySound(Sound sound, bool isLoop) {
  // A missing clip leaves everything as it was, including a track already looping.
  if (!HasClip(sound)) return;
  const std::string& clip = ClipPath(sound);
  if (isLoop) {
    // There is one looping channel, so a new track takes the place of the current one.
    AudioChannel& music = Ensure(musicInstance, musicHost_, "MusicInstance");
    music.SetVolume(SwitchVolume());
    music.SetClip(clip);
    music.SetLoop(true);
    music.Play();
  } else {
    AudioChannel& effects = Ensure(soundInstance, soundHost_, "SoundInstance");
    effects.SetVolume(SwitchVolume());
    effects.PlayOneShot(clip);
  }
}

void SoundManager::StopMusic() {
  // Uses the accessor instead of Ensure, so stopping never creates a channel.
  if (AudioChannel* music = MusicInstance()) music->Stop();
}

void SoundManager::SetSoundState(int v) {
  PlayerData::SetInt(SoundStateKey, v);
  // The number is stored as given, yet only 1 turns sound on, matching how Awake reads it.
  isSound = v == 1;
  if (AudioChannel* effects = SoundInstance()) effects->SetVolume(SwitchVolume());
  if (AudioChannel* music = MusicInstance()) music->SetVolume(SwitchVolume());
  for (const auto* source : {&walkSource_, &rainSource_})
    if (auto live = source->lock()) live->SetVolume(SwitchVolume());
}

void SoundManager::SetVibrateState(bool state) {
  isVibrate = state;
  PlayerData::SetInt(VibrateStateKey, state ? 1 : 0);
}

void SoundManager::Vibrate() {
  if (isVibrate) VibrateManager::Vibrate(VibrateMilliseconds);
}

void SoundManager::SetPlayerSource(const std::weak_ptr<AudioChannel>& source, float volume, bool enabled) {
  // The lock keeps the channel alive through both calls; an expired or unset source is skipped.
  if (auto live = source.lock()) {
    live->SetVolume(volume);
    live->SetEnabled(enabled);
  }
}

// The state enables or disables the source, while the volume follows the sound switch. Walking
// with sound off therefore enables it at volume 0, and SetSoundState(1) raises that to 1.
void SoundManager::PlayWalk(bool state) { SetPlayerSource(walkSource_, SwitchVolume(), state); }
void SoundManager::PlayRain(bool state) { SetPlayerSource(rainSource_, SwitchVolume(), state); }

void SoundManager::SetPlayerSources(std::weak_ptr<AudioChannel> walk, std::weak_ptr<AudioChannel> rain) {
  walkSource_ = std::move(walk);
  rainSource_ = std::move(rain);
}

}  // namespace core
