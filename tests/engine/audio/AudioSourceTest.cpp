/*
 * Drives AudioSource through playing, pausing, looping, one-shots and JSON settings, stepping
 * whole frames of 1/60 s and reading isPlaying and time. The context is headless, so positions
 * come from the frame clock and the frame counts are exact. Sources made with AddSource do not
 * play on awake, so what is heard comes from the calls in the test; the template test makes its
 * own component to cover that default.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "AudioFixture.h"
#include "engine/core/ComponentRegistry.h"

using namespace engine;
using audio_test::Logged;
using audio_test::Tone;

namespace {
// Half a second: 30 frames.
constexpr int kClipFrames = 30;

class AudioSourceTest : public audio_test::AudioTest {
protected:
    // The clips last 4000 / 8000 = 0.5 s and 16000 / 8000 = 2 s, or 30 and 120 frames. Audio owns
    // them; the fixture keeps plain pointers.
    AudioSourceTest() {
        clip = audio().AddClip(std::make_unique<AudioClip>("half", Tone(4000), 1, 8000));
        longClip = audio().AddClip(std::make_unique<AudioClip>("long", Tone(16000), 1, 8000));
    }
    AudioClip* clip;
    AudioClip* longClip;
};
}  // namespace

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthInFramesEvenWithTimeStopped) {
    // With a scale of 0 game time stands still, yet the clip has to end after the same number of
    // frames.
    for (float timeScale : {1.f, 0.f}) {
        engine_->time().timeScale = timeScale;
        AudioSource* source = AddSource("Sound", clip);
        source->Play();
        StepFrames(kClipFrames - 1);
        EXPECT_TRUE(source->isPlaying()) << timeScale;
        EXPECT_NEAR(source->time(), (kClipFrames - 1) / 60.f, 1e-4f);
        StepFrames(1);
        EXPECT_FALSE(source->isPlaying()) << timeScale;
        // Ending by itself also takes the position back to the start.
        EXPECT_EQ(source->time(), 0);
    }
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
    AudioSource* source = AddSource("Music", clip);
    source->setLoop(true);
    source->Play();
    // 126 frames are 2.1 s: four full rounds of 0.5 s and 0.1 s into the fifth.
    StepFrames(kClipFrames * 4 + 6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, SilencingAGroupKeepsTheSourcePlaying) {
    AudioSource* music = AddSource("Music", longClip);
    music->setLoop(true);
    music->Play();
    StepFrames(10);
    ASSERT_TRUE(audio().SetFloat("MusicVolume", -80));
    music->setMute(true);
    StepFrames(20);
    EXPECT_TRUE(music->isPlaying());
    // 10 frames before and 20 during the silence make 30, or 0.5 s: the clock ran on while nothing
    // was heard.
    EXPECT_NEAR(music->time(), 0.5f, 1e-4f);  // it kept its place
    ASSERT_TRUE(audio().SetFloat("MusicVolume", 0));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(audio().SetFloat("VoiceVolume", 0));
}

TEST_F(AudioSourceTest, OneShotsLayerAndCountAsPlaying) {
    AudioSource* source = AddSource("Sound", longClip);
    source->PlayOneShot(clip, 0.5f);
    source->PlayOneShot(clip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);  // one-shots do not move the source's own clip
    StepFrames(kClipFrames);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    StepFrames(5);
    source->PlayOneShot(clip);
    // The one-shot is over by now, while the source's own clip is at frame 35 of 120.
    StepFrames(kClipFrames);
    EXPECT_TRUE(source->isPlaying());  // its own, longer clip plays on
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    Log::TakeLines();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Logged(LogLevel::Warning, "PlayOneShot"));
}

TEST_F(AudioSourceTest, PauseHoldsThePosition) {
    AudioSource* source = AddSource("Sound", clip);
    source->Play();
    StepFrames(10);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Far more than the 20 frames left, so a clock that kept running would have ended the clip.
    StepFrames(100);
    EXPECT_NEAR(source->time(), 10 / 60.f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // 10 frames before the pause and 19 now make 29, one short of the end.
    StepFrames(kClipFrames - 11);
    EXPECT_TRUE(source->isPlaying());
    StepFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndNeedsAnEnabledSourceWithAClip) {
    AudioSource* source = AddSource("Sound", clip);
    source->Play();
    StepFrames(20);
    source->Play();
    // 40 frames since the first Play exceed the clip's 30, so it can still be playing only if the
    // second Play began again from the start.
    StepFrames(20);
    EXPECT_TRUE(source->isPlaying());

    source->setClip(longClip);  // a new clip stops the old one
    EXPECT_FALSE(source->isPlaying());

    source->setEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->setEnabled(true);
    source->setClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    source->setClip(longClip);
    source->Play();
    source->node()->SetActive(false);  // disabling stops it
    // Enabling the node again does not resume what disabling stopped.
    source->node()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TemplateSettingsConfigureTheSource) {
    WriteWav("sounds/theme", 8000);
    auto component = ComponentRegistry::Create("AudioSource");
    ASSERT_NE(component, nullptr);
    // Configured before it is added to a node, so that clip and loop are in place when it wakes
    // and starts to play.
    component->Configure(nlohmann::json::parse(
        R"({ "type": "AudioSource", "clip": "sounds/theme", "loop": true, "group": "Music", "volume": 0.3 })"));
    auto* source =
        static_cast<AudioSource*>(root()->CreateChild("music")->AddComponent(std::move(component)));
    EXPECT_EQ(source->clip(), audio().LoadClip("sounds/theme"));
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->outputGroup(), "Music");
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    EXPECT_TRUE(source->isPlaying());  // plays on awake by default
    // The clip lasts 60 frames; after 200 only the loop setting keeps it going.
    StepFrames(200);
    EXPECT_TRUE(source->isPlaying());

    Log::TakeLines();
    // A wrong type leaves the old value alone, and the number 1 does not count as a boolean.
    source->Configure(nlohmann::json::parse(R"({ "volume": "loud", "loop": 1, "group": "Voices" })"));
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    EXPECT_TRUE(source->loop());
    auto lines = Log::TakeLines();
    EXPECT_EQ(lines.size(), 3u);  // two settings of the wrong type, one unknown group
}
