/*
 * Checks that a gun built from JSON plays a sound clip when its animator enters one chosen state.
 * The tests drive the Animator by state name, and the script on the same node turns the state
 * entry into a request to the engine's audio. Nothing is heard: the null backend records the
 * requests, and the tests read their count, clip and volume.
 */
#include "core/play_sound_script.h"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "core/core_components.h"
#include "core/sound_manager.h"
#include "platform/motion/animator.h"
#include "platform/motion/motion_components.h"
#include "platform/node.h"
#include "platform/world/audio.h"
#include "platform/world/null_audio_backend.h"
#include "platform/world/world_components.h"
#include "support/session_fixture.h"

namespace {

using platform::Animator;
using platform::Node;

class SoundOnState : public testing_support::SessionFixture {
 protected:
  // The prefab names its components by type string, so their types must be registered before Gun()
  // instantiates it. The SoundManager node supplies the sound switch that one test turns off.
  SoundOnState() {
    core::RegisterCoreComponents(engine->GetRegistry());
    platform::RegisterMotionComponents(engine->GetRegistry());
    platform::RegisterWorldComponents(engine->GetRegistry());
    Node::Create("SoundManager")->AddComponent<core::SoundManager>();
  }
  // A gun whose refill state plays the reload clip.
  Animator& Gun() {
    // The default state loops and has no transition out, so Gun_06 is reached only by a direct
    // Play or when Gun_05 finishes. The audio source has playOnAwake off, which leaves the script
    // as the one source of requests.
    nlohmann::json tree = {{"name", "gun1"},
                           {"components",
                            {{{"type", "Animator"},
                              {"defaultState", "Gun_04"},
                              {"states",
                               {{{"name", "Gun_04"}, {"duration", 1.0}, {"loop", true}},
                                {{"name", "Gun_05"}, {"duration", 0.5}},
                                {{"name", "Gun_06"}, {"duration", 0.5}}}},
                              {"transitions", {{{"from", "Gun_05"}, {"to", "Gun_06"}, {"onFinish", true}}}}},
                             {{"type", "AudioSource"}, {"playOnAwake", false}},
                             {{"type", "PlaySoundScript"}, {"state", "Gun_06"}, {"soundClip", "Sound/Reload"}}}}};
    Node* n =
        engine->GetPrefabs().Instantiate(std::make_shared<const nlohmann::json>(std::move(tree)), nullptr, "test");
    return *n->GetComponent<Animator>();
  }
  platform::NullAudioBackend& Backend() {
    // A cast to a reference throws if the backend has another type, so a wrong setup fails at
    // once.
    return dynamic_cast<platform::NullAudioBackend&>(engine->Service<platform::Audio>().Backend());
  }
};

TEST_F(SoundOnState, EnteringTheStatePlaysTheClipEveryTimeAndOtherStatesPlayNothing) {
  Animator& gun = Gun();
  gun.Play("Gun_05");
  EXPECT_TRUE(Backend().Requests().empty());
  Step(40);  // Gun_05 ends and hands over to Gun_06
  ASSERT_EQ(gun.CurrentState(), "Gun_06");
  ASSERT_EQ(Backend().Requests().size(), 1u);
  EXPECT_EQ(Backend().Requests().back().clip, "Sound/Reload");
  EXPECT_EQ(Backend().Requests().back().volume, 1.0f);
  // Gun_06 is already the current state here, yet playing it again counts as a new entry.
  gun.Play("Gun_06");
  EXPECT_EQ(Backend().Requests().size(), 2u) << "entered again from its start";
}

TEST_F(SoundOnState, WithSoundOffTheClipStartsSilent) {
  Animator& gun = Gun();
  core::SoundManager::Instance()->SetSoundState(0);
  gun.Play("Gun_06");
  // Switching sound off changes the volume and does not drop the request, so one request is still
  // expected.
  ASSERT_EQ(Backend().Requests().size(), 1u);
  EXPECT_EQ(Backend().Requests().back().volume, 0.0f);
}

TEST_F(SoundOnState, AHiddenGunPlaysNothing) {
  Animator& gun = Gun();
  // The same Play call makes a request in the tests above; only the inactive node differs.
  gun.GetNode().SetActive(false);
  gun.Play("Gun_06");
  EXPECT_TRUE(Backend().Requests().empty());
}

}  // namespace
