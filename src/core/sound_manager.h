#pragma once
// The game's sound effects, the optional looping track, and vibration, both behind the
// player's switches ("SoundState", "VibrateState": int, 1 = on, default on). One per
// process: a later copy destroys its own node. With sound off, effects still start, at
// volume 0, so turning sound on mid-track is heard at once.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/audio_channel.h"
#include "platform/component.h"
#include "platform/node.h"
#include "platform/object.h"

namespace core {

class SoundManager : public platform::Component {
 public:
  // Each value plays the resource "Sound/" + its name.
  enum class Sound : std::int32_t {
    Fire = 0,
    Reload = 1,
    Boom = 2,
    Click = 3,
    Walk = 4,
    ByAttack = 5,
    CloneGun = 6,
    DragGun = 7,
    MergeGun = 8,
    ShouQiangFire = 9,
    PenZiFire = 10,
  };
  static std::string_view SoundName(Sound sound);
  static constexpr int SoundCount = 11;

  static SoundManager* Instance();

  void PlaySound(Sound sound, bool isLoop);
  void StopMusic();
  int GetSoundState() const { return isSound ? 1 : 0; }
  void SetSoundState(int v);
  bool GetVibrateState() const { return isVibrate; }
  void SetVibrateState(bool state);
  void Vibrate();
  void PlayWalk(bool state);
  void PlayRain(bool state);

  // The player's running and rain sources, owned by the player controller.
  void SetPlayerSources(std::weak_ptr<AudioChannel> walk, std::weak_ptr<AudioChannel> rain);
  // How sources are made; AudioSourceChannel (the engine's audio) unless replaced.
  void SetAudioChannelFactory(AudioChannelFactory factory) { factory_ = std::move(factory); }

  AudioChannel* SoundInstance() const { return soundHost_.Get() ? soundInstance.get() : nullptr; }
  AudioChannel* MusicInstance() const { return musicHost_.Get() ? musicInstance.get() : nullptr; }

 protected:
  void Awake() override;

 private:
  float SwitchVolume() const { return isSound ? 1.0f : 0.0f; }
  // The channel on its own node, made again when a scene change destroyed the node.
  AudioChannel& Ensure(std::unique_ptr<AudioChannel>& channel, platform::Handle<platform::Node>& host,
                       const char* nodeName);
  static void SetPlayerSource(const std::weak_ptr<AudioChannel>& source, float volume, bool enabled);

  // Whether "Sound/" + name exists, looked up once: effects play every shot, and the look-up
  // searches the resource folders.
  bool HasClip(Sound sound);
  // Every clip is read when the manager wakes, so that no sound reads a file during play.
  void LoadClips();

  std::array<std::optional<bool>, SoundCount> hasClip_{};
  std::unique_ptr<AudioChannel> soundInstance;
  std::unique_ptr<AudioChannel> musicInstance;
  platform::Handle<platform::Node> soundHost_;
  platform::Handle<platform::Node> musicHost_;
  std::weak_ptr<AudioChannel> walkSource_;
  std::weak_ptr<AudioChannel> rainSource_;
  AudioChannelFactory factory_;
  bool isSound = true;
  bool isVibrate = true;
};

}  // namespace core
