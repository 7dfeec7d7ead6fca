/*
 * Tests the component that plays clips on sources of its own and returns an id for each play. The
 * tests look a source up by its id, step frames or stop plays, and expect an ended play's id to
 * find nothing. The number of children under the component's node shows how many sources were
 * made.
 */
#include "game/app/AudioPlayback.h"

#include <gtest/gtest.h>
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "game/app/AppFixture.h"

using KeshCore::AudioPlayback;

namespace {
class AudioPlaybackTest : public testing_support::AppTest {
protected:
    AudioPlaybackTest() : playback(root()->CreateChild("Playback")->AddComponent<AudioPlayback>()) {}
    AudioPlayback* playback;
};
}  // namespace

TEST_F(AudioPlaybackTest, MusicFadesOutOverTheTimeGivenThenStops) {
    engine::AudioClip* track = AddClip("Music/A", 10);
    int id = playback->PlayMusic(track, 0.6f);
    // The pointer is kept because the id no longer finds the source once the fade is over.
    engine::AudioSource* source = playback->GetAudioSource(id);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop());
    playback->StopAllMusic(1);
    // Half of the one-second fade leaves half the volume: 0.6 × 0.5 = 0.3.
    StepFrames(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->volume(), 0.3f, 0.02f);
    StepFrames(31);
    EXPECT_EQ(playback->GetAudioSource(id), nullptr);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlaybackTest, SourcesOfEndedPlaysAreUsedAgain) {
    engine::AudioClip* blip = AddClip("Sound/Blip", 0.1f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(playback->PlaySound(blip, 1, false), AudioPlayback::NONE);
        // Ten frames are about 0.17 seconds, longer than the 0.1-second clip, so each play has
        // ended before the next begins.
        StepFrames(10);
    }
    EXPECT_EQ(playback->node()->childCount(), 1);
    // These two overlap, so the second cannot use the first one's source and a second child
    // appears.
    playback->PlaySound(blip, 1, false);
    playback->PlaySound(blip, 1, false);
    EXPECT_EQ(playback->node()->childCount(), 2);
}

TEST_F(AudioPlaybackTest, StopsByKindAndByClip) {
    engine::AudioClip* track = AddClip("Music/A", 10);
    engine::AudioClip* loop = AddClip("Sound/Loop", 1);
    int music = playback->PlayMusic(track, 1);
    int sound = playback->PlaySound(loop, 1, true);
    playback->Stop(track, false);  // the track plays as music, not as a sound
    EXPECT_NE(playback->GetAudioSource(music), nullptr);
    playback->StopAllSounds();
    EXPECT_EQ(playback->GetAudioSource(sound), nullptr);
    EXPECT_NE(playback->GetAudioSource(music), nullptr);
    playback->Stop(track, true);
    EXPECT_EQ(playback->GetAudioSource(music), nullptr);
    EXPECT_TRUE(Playing(playback->node()).empty());
}

TEST_F(AudioPlaybackTest, NothingStartsWithoutAClip) {
    EXPECT_EQ(playback->PlaySound(nullptr, 1, false), AudioPlayback::NONE);
    EXPECT_EQ(playback->PlayMusic(nullptr, 1), AudioPlayback::NONE);
    EXPECT_EQ(playback->node()->childCount(), 0);
}
