#pragma once
// A sound emitter on a node: one clip played by Play (looping or not) and any number of
// overlapping one-shots. A source plays only while active and enabled; disabling it stops
// its sound. Volume and mute apply at once to everything it plays.
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/component.h"
#include "platform/world/audio_backend.h"

namespace platform {

class AudioSource : public Component {
 public:
  bool playOnAwake = true;  // play the clip whenever the source becomes live

  const AudioClipRef& Clip() const { return clip_; }
  void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
  // Loads by resource path ("Sound/Fire"); a missing clip leaves the source silent.
  void SetClip(std::string_view path);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }  // takes effect at the next Play
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // 0 to 1
  bool Mute() const { return mute_; }
  void SetMute(bool mute);

  // Restarts the clip from its start.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays a clip once at Volume() × volumeScale, over whatever already plays.
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);
  bool IsPlaying() const;

  // Fields: clip (resource path), loop, volume, mute, playOnAwake.
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void ApplyVolume();
  void ForgetFinished();

  AudioClipRef clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  VoiceId voice_ = 0;
  std::vector<std::pair<VoiceId, float>> oneShots_;  // voice and volume scale
};

}  // namespace platform
