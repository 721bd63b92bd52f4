/*
 * Builds small WAV files in memory, stores them as an engine's sound resources and checks how
 * audio sources play them through a backend that keeps its requests for inspection. The fixture
 * replaces its default engine with one that reads the test's resource folder, then hands the
 * backend to the audio service and keeps a raw pointer to it. Tests act on a source, advance time
 * with Step where a clip's length matters, and read the result from the backend, the source or the
 * log.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/node.h"
#include "platform/world/audio.h"
#include "platform/world/audio_source.h"
#include "platform/world/null_audio_backend.h"
#include "support/engine_fixture.h"

using platform::AudioSource;
using platform::Node;
using platform::NullAudioBackend;
using platform::VoiceId;

namespace {

// Writes the least significant byte first, the order RIFF files use: 16000 is 0x3E80 and becomes
// 80 3E 00 00.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The tag needs at least four characters; exactly four are copied, without the terminator.
void PutTag(std::vector<std::uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// 16-bit mono PCM at 8000 Hz, with a chunk before "fmt " that must be skipped.
std::vector<std::uint8_t> Wav(double seconds) {
  // One second takes 8000 samples of two bytes, so 0.5 s gives 8000 bytes and 0.25 s gives 4000.
  std::uint32_t dataSize = static_cast<std::uint32_t>(seconds * 16000);
  std::vector<std::uint8_t> b;
  PutTag(b, "RIFF");
  // The overall RIFF size stays 0, so a reader that relied on it instead of the chunk sizes would
  // fail the length test.
  Put32(b, 0);
  PutTag(b, "WAVE");
  PutTag(b, "LIST");
  Put32(b, 3);
  b.insert(b.end(), {1, 2, 3, 0});  // odd size, padded
  PutTag(b, "fmt ");
  Put32(b, 16);
  // Two little-endian 16-bit fields: format 1, which is PCM, and one channel.
  b.insert(b.end(), {1, 0, 1, 0});
  Put32(b, 8000);
  Put32(b, 16000);
  // Two bytes per sample frame and 16 bits per sample, matching the byte rate of 16000 above.
  b.insert(b.end(), {2, 0, 16, 0});
  PutTag(b, "data");
  Put32(b, dataSize);
  b.resize(b.size() + dataSize);
  return b;
}

class Sounds : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    std::filesystem::path sounds = dir.Path() / "res" / "Sound";
    std::filesystem::create_directories(sounds);
    auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
      // The temporary stream closes at the end of the statement, so the file is complete before
      // the engine is built.
      std::ofstream(sounds / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    write("Fire.wav", Wav(0.5));
    write("Walk.wav", Wav(0.25));
    // Destroying the first engine before building the second keeps the two from being alive
    // together, as a plain assignment would allow.
    engine.reset();
    engine = testing_support::MakeTestEngine(dir.Path(), {dir.Path() / "res"});
    auto backend = std::make_unique<NullAudioBackend>();
    // The pointer is taken before the move, since the unique_ptr is empty afterwards. It refers
    // only to the backend installed here, not to one a test sets later.
    null = backend.get();
    engine->Service<platform::Audio>().SetBackend(std::move(backend));
  }

  AudioSource* MakeSource(const char* clip) {
    auto* s = Node::Create("SoundManager")->AddComponent<AudioSource>();
    // Clip paths are relative to the resource folder and carry no extension: "Sound/Fire" is
    // res/Sound/Fire.wav.
    s->SetClip(clip);
    return s;
  }

  NullAudioBackend* null = nullptr;
};

TEST(WavLength, ReadsTheDataSizeOverTheByteRateAndRejectsOtherFiles) {
  EXPECT_NEAR(platform::WavLength(Wav(0.5)), 0.5, 1e-9);
  EXPECT_EQ(platform::WavLength({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}), 0);
  auto truncated = Wav(0.5);
  // "fmt " starts at byte 24, so 30 bytes keep its tag and only half of its size field.
  truncated.resize(30);  // the "fmt " chunk is cut short
  EXPECT_EQ(platform::WavLength(truncated), 0);
}

TEST_F(Sounds, APlayedClipReachesTheBackendAndEndsAfterItsLength) {
  AudioSource* s = MakeSource("Sound/Fire");
  s->SetVolume(0.8f);
  s->Play();
  ASSERT_EQ(null->Requests().size(), 1u);
  EXPECT_EQ(null->Requests()[0].clip, "Sound/Fire");
  EXPECT_FLOAT_EQ(null->Requests()[0].volume, 0.8f);
  EXPECT_FALSE(null->Requests()[0].loop);
  // 20 frames of 1/60 s are 0.33 s, still inside the 0.5 s clip.
  Step(20);
  EXPECT_TRUE(s->IsPlaying());
  Step(15);  // 35 frames > 0.5 s
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(Sounds, ALoopingTrackPlaysUntilStoppedAndHearsVolumeChangesAtOnce) {
  AudioSource* s = MakeSource("Sound/Walk");
  s->SetLoop(true);
  s->SetMute(true);
  s->Play();
  VoiceId voice = null->Requests().back().voice;
  EXPECT_FLOAT_EQ(null->VolumeOf(voice), 0);  // started silent, like a switched-off sound
  // 120 frames are 2 s, eight times the length of the 0.25 s clip, so only looping can keep it
  // playing.
  Step(120);
  EXPECT_TRUE(s->IsPlaying());
  s->SetMute(false);
  EXPECT_FLOAT_EQ(null->VolumeOf(voice), 1);
  s->SetVolume(0.3f);
  EXPECT_FLOAT_EQ(null->VolumeOf(voice), 0.3f);
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(null->PlayingCount(), 0u);
}

TEST_F(Sounds, OneShotsOverlapAndStopStopsThemAll) {
  AudioSource* s = MakeSource("Sound/Fire");
  s->SetVolume(0.5f);
  auto boom = engine->Service<platform::Audio>().LoadClip("Sound/Walk");
  s->PlayOneShot(s->Clip());
  s->PlayOneShot(boom, 0.5f);
  EXPECT_EQ(null->PlayingCount(), 2u);
  // The source volume multiplies the shot's own scale: 0.5 * 0.5 = 0.25. Raising the source to 1
  // below leaves the scale, giving 0.5 for a shot already playing.
  EXPECT_FLOAT_EQ(null->Requests()[1].volume, 0.25f);
  s->SetVolume(1);
  EXPECT_FLOAT_EQ(null->VolumeOf(null->Requests()[1].voice), 0.5f);
  EXPECT_TRUE(s->IsPlaying());
  s->Stop();
  EXPECT_EQ(null->PlayingCount(), 0u);
}

// Records the clips it is told to prepare.
class PreparingBackend : public NullAudioBackend {
 public:
  void Prepare(const platform::AudioClip& clip) override { prepared.push_back(clip.path); }
  std::vector<std::string> prepared;
};

TEST_F(Sounds, ABackendPreparesEachClipOnceWhenItIsFirstLoadedNotWhenItPlays) {
  auto owned = std::make_unique<PreparingBackend>();
  PreparingBackend& backend = *owned;
  engine->Service<platform::Audio>().SetBackend(std::move(owned));
  AudioSource* s = MakeSource("Sound/Fire");
  // A second source with the same path must not cause a second Prepare.
  MakeSource("Sound/Fire");
  EXPECT_EQ(backend.prepared, std::vector<std::string>{"Sound/Fire"});
  s->Play();
  engine->Service<platform::Audio>().LoadClip("Sound/Walk");
  EXPECT_EQ(backend.prepared, (std::vector<std::string>{"Sound/Fire", "Sound/Walk"}));
  MakeSource("Sound/Nothing");
  EXPECT_EQ(backend.prepared.size(), 2u) << "a missing clip has nothing to prepare";
}

TEST_F(Sounds, AMissingClipWarnsOnceAndPlaysAsSilence) {
  AudioSource* a = MakeSource("Sound/Nothing");
  AudioSource* b = MakeSource("Sound/Nothing");
  EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Sound/Nothing"));
  a->Play();
  b->PlayOneShot(b->Clip());
  // Neither Play nor PlayOneShot may send the backend a request for a clip that was not found.
  EXPECT_TRUE(null->Requests().empty());
  EXPECT_FALSE(a->IsPlaying());
}

TEST_F(Sounds, DisablingASourceStopsItAndPlayOnAwakePlaysWhenItComesBack) {
  AudioSource* s = MakeSource("Sound/Walk");
  s->SetLoop(true);
  s->Play();
  s->SetEnabled(false);
  EXPECT_FALSE(s->IsPlaying());
  s->Play();  // refused while disabled
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "cannot play"));
  EXPECT_EQ(null->PlayingCount(), 0u);
  s->SetEnabled(true);
  // No Play call is needed here: enabling starts the clip because playOnAwake is on by default.
  // Clearing it below makes the same off-and-on cycle stay silent.
  EXPECT_TRUE(s->IsPlaying());
  s->playOnAwake = false;
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(Sounds, DestroyingASourceStopsItsSound) {
  AudioSource* s = MakeSource("Sound/Walk");
  // A looping clip does not end by itself, so a count of zero can only come from the destruction.
  s->SetLoop(true);
  s->Play();
  Node::Destroy(&s->GetNode());
  Step();
  EXPECT_EQ(null->PlayingCount(), 0u);
}

}  // namespace
