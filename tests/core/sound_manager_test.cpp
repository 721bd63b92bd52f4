/*
 * Checks the sound manager's switches for sound and vibration and how they act on effects, the
 * looping track and the player's own sources. Calls go through the single manager, and the results
 * are read from the null audio backend, the log, the preference store or recording channels.
 * Turning sound off sets volumes to 0 and does not prevent playing, so a running loop can be heard
 * again as soon as the switch returns.
 */
#include "core/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/player_data.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/world/audio.h"
#include "platform/world/null_audio_backend.h"
#include "support/recording_audio_channel.h"
#include "support/session_fixture.h"

namespace {

using core::AudioChannel;
using core::SoundManager;
using testing_support::RecordingAudioChannel;
using Sound = core::SoundManager::Sound;
using platform::LogLevel;

class Sounds : public testing_support::SessionFixture {
 protected:
  Sounds() { Launch(); }
  // Sets up what belongs to one run of the game. It runs again after Relaunch, because the scenes
  // and the manager node have to be made anew for the new run.
  void Launch() {
    engine->GetScenes().Register("Main", [](platform::Scene&) {});
    engine->GetScenes().Register("Battle", [](platform::Scene&) {});
    platform::Node::Create("SoundManager")->AddComponent<SoundManager>();
  }
  void RelaunchGame() {
    Relaunch();
    Launch();
  }
  SoundManager& sound() { return *SoundManager::Instance(); }
  // What the engine's audio was asked to play, headless.
  platform::NullAudioBackend& Backend() {
    return dynamic_cast<platform::NullAudioBackend&>(engine->Service<platform::Audio>().Backend());
  }
  const platform::NullAudioBackend::Request& LastPlayed() {
    EXPECT_FALSE(Backend().Requests().empty());
    return Backend().Requests().back();
  }
  AudioChannel& Music() { return *sound().MusicInstance(); }
};

TEST_F(Sounds, BothSwitchesAreOnInAnEmptyStore) {
  EXPECT_EQ(sound().GetSoundState(), 1);
  EXPECT_TRUE(sound().GetVibrateState());
}

TEST_F(Sounds, EffectsPlayTheirClipAtFullVolumeWithSoundOn) {
  sound().PlaySound(Sound::MergeGun, false);
  EXPECT_EQ(LastPlayed().clip, "Sound/MergeGun");
  EXPECT_EQ(LastPlayed().volume, 1.0f);
  EXPECT_FALSE(LastPlayed().loop);
}

TEST_F(Sounds, WithSoundOffEffectsStillStartAtVolumeZeroAndTheSwitchSurvivesARestart) {
  sound().SetSoundState(0);
  // The fallback of -1 is neither switch value, so reading 0 proves that the setting was really
  // stored.
  EXPECT_EQ(engine->GetPrefs().GetInt("SoundState", -1), 0);
  RelaunchGame();
  EXPECT_EQ(sound().GetSoundState(), 0);
  sound().PlaySound(Sound::Click, false);
  // Exactly one request is expected after the relaunch: the click is still sent to the backend,
  // only at volume 0.
  ASSERT_EQ(Backend().Requests().size(), 1u);
  EXPECT_EQ(LastPlayed().clip, "Sound/Click");
  EXPECT_EQ(LastPlayed().volume, 0.0f);
}

TEST_F(Sounds, TurningSoundOnWhileTheTrackLoopsRestoresItsVolumeAtOnce) {
  sound().SetSoundState(0);
  sound().PlaySound(Sound::Walk, true);
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_TRUE(LastPlayed().loop);
  // Keeping the voice id lets the later checks follow this same voice, so a restarted track could
  // not pass for a restored volume.
  const platform::VoiceId track = LastPlayed().voice;
  EXPECT_EQ(Backend().VolumeOf(track), 0.0f);
  Step(600);  // a loop plays on past the clip's length
  EXPECT_TRUE(Music().IsPlaying());
  sound().SetSoundState(1);
  EXPECT_EQ(Backend().VolumeOf(track), 1.0f);
  sound().StopMusic();
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_EQ(Backend().PlayingCount(), 0u);
}

TEST_F(Sounds, SourcesDestroyedWithASceneAreMadeAgain) {
  engine->GetScenes().LoadScene("Main");
  Step();
  sound().PlaySound(Sound::Fire, false);
  engine->GetScenes().LoadScene("Battle");
  Step();
  // The effect source was made in the scene that has just been replaced and went with it, so the
  // getter gives null until the next PlaySound makes another.
  EXPECT_EQ(sound().SoundInstance(), nullptr);
  sound().PlaySound(Sound::Reload, false);
  ASSERT_NE(sound().SoundInstance(), nullptr);
  EXPECT_EQ(LastPlayed().clip, "Sound/Reload");
  EXPECT_NE(SoundManager::Instance(), nullptr);  // the manager itself is kept alive
}

TEST_F(Sounds, VibrateFollowsTheVibrationSwitch) {
  sound().Vibrate();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "com.tool.VibrationTool.Vibrate 100 ms"));
  // Clears the line logged by the first Vibrate, which would otherwise make the check for silence
  // fail.
  platform::Log::Clear();
  sound().SetVibrateState(false);
  EXPECT_EQ(engine->GetPrefs().GetInt("VibrateState", -1), 0);
  sound().Vibrate();
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Vibrate"));
  RelaunchGame();
  EXPECT_FALSE(sound().GetVibrateState());
}

TEST_F(Sounds, PlayerSourcesFollowTheSwitchAndTheirState) {
  auto walk = std::make_shared<RecordingAudioChannel>();
  auto rain = std::make_shared<RecordingAudioChannel>();
  sound().SetPlayerSources(walk, rain);
  sound().SetSoundState(0);
  sound().PlayWalk(true);
  // Enabled and volume are separate: walking turns the source on even with sound off, and only the
  // volume stays at 0.
  EXPECT_TRUE(walk->Enabled());
  EXPECT_EQ(walk->Volume(), 0.0f);
  sound().SetSoundState(1);
  // The switch reaches a source that is already enabled, with no second PlayWalk call.
  EXPECT_EQ(walk->Volume(), 1.0f);
  sound().PlayRain(false);
  EXPECT_FALSE(rain->Enabled());
  // The test gives up its own reference, so the following call runs with the walking source gone.
  walk.reset();
  sound().PlayWalk(false);  // a player that is gone is skipped
}

TEST_F(Sounds, ASecondManagerDestroysItselfAndKeepsTheFirst) {
  SoundManager* first = SoundManager::Instance();
  // Held through a handle because the duplicate destroys itself, after which a plain pointer could
  // not be examined.
  platform::Handle<SoundManager> copy(platform::Node::Create("SoundManager")->AddComponent<SoundManager>());
  Step();
  EXPECT_TRUE(copy == nullptr);
  EXPECT_EQ(SoundManager::Instance(), first);
}

}  // namespace
