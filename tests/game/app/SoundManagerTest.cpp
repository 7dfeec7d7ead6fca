/*
 * Tests the layer above AudioPlayback that sends each play to a mixer group, switches the groups
 * and loads the mixer with its clips. PlaySound returns an id, and SourceOf turns it into the
 * source whose group, volume and loop flag are checked. The switches are checked by the group's
 * gain, separately from the sources, which have to play on.
 */
#include "game/app/SoundManager.h"

#include <gtest/gtest.h>
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/app/AppFixture.h"
#include "game/app/AudioPlayback.h"

using KeshCore::AudioPlayback;

namespace {
class SoundManagerTest : public testing_support::AppTest {
protected:
    KeshCore::SoundManager sounds{root()};
    engine::AudioSource* SourceOf(int id) { return sounds.Playback().GetAudioSource(id); }
    float GroupGain(const char* group) { return engine().Single<engine::Audio>().mixer().Gain(group); }
};

// Taking the lines also empties the log, so tests call this once without using the result to drop
// earlier warnings.
std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const engine::LogLine& line : engine::Log::TakeLines())
        if (line.level == engine::LogLevel::Warning) out.push_back(line.text);
    return out;
}
}  // namespace

TEST_F(SoundManagerTest, EveryPlayGoesThroughTheGroupItIsRoutedTo) {
    engine::AudioClip* track = AddClip("Music/A", 10);
    engine::AudioClip* blip = AddClip("Sound/Blip", 1);
    // The third argument marks the play as music, which is what makes it loop, and the fourth is
    // its volume.
    engine::AudioSource* music = SourceOf(sounds.PlaySound(track, "Music", true, 0.3f, false));
    engine::AudioSource* sound = SourceOf(sounds.PlaySound(blip, "Sound", false, 1, false));
    ASSERT_TRUE(music && sound);
    EXPECT_EQ(music->outputGroup(), "Music");
    EXPECT_TRUE(music->loop()) << "music always loops";
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    EXPECT_EQ(sound->outputGroup(), "Sound");
    EXPECT_FALSE(sound->loop());
    EXPECT_EQ(sounds.PlaySound(nullptr, "Sound", false, 1, false), AudioPlayback::NONE);
}

TEST_F(SoundManagerTest, NewMusicFadesTheOldOutOverASecond) {
    engine::AudioSource* first = SourceOf(sounds.PlaySound(AddClip("Music/A", 10), "Music", true, 1, true));
    // The last argument is true here, and starting this track fades out the one before it.
    engine::AudioSource* second = SourceOf(sounds.PlaySound(AddClip("Music/B", 10), "Music", true, 1, true));
    // Half of the fade brings the old track down to about 0.5, while the new one is already at
    // full volume.
    StepFrames(30);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_LT(first->volume(), 0.6f);
    EXPECT_FLOAT_EQ(second->volume(), 1);
    // Together 61 frames, one past the 60 of the fade.
    StepFrames(31);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(SoundManagerTest, ASwitchSilencesOneGroupAndStopsNothing) {
    engine::AudioSource* music = SourceOf(sounds.PlaySound(AddClip("Music/A", 10), "Music", true, 1, true));
    engine::AudioSource* sound =
        SourceOf(sounds.PlaySound(AddClip("Sound/Long", 5), "Sound", false, 1, false));
    // The switches take the name of the mixer's parameter, "MusicVolume", not the group's name
    // "Music" used for plays and gains.
    sounds.SoundOff("MusicVolume");
    // One second on, the track's position has reached 1, so it was silenced and not paused.
    StepFrames(60);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 1, 0.05);
    EXPECT_FLOAT_EQ(GroupGain("Music"), 0);
    EXPECT_FLOAT_EQ(GroupGain("Sound"), 1);
    sounds.SoundOn("MusicVolume");
    sounds.SoundOff("SoundVolume");
    EXPECT_FLOAT_EQ(GroupGain("Music"), 1);
    EXPECT_FLOAT_EQ(GroupGain("Sound"), 0);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_NEAR(music->time(), 1, 0.05) << "switched on again, it goes on where it was";
}

TEST_F(SoundManagerTest, StopAllStopsOneKind) {
    sounds.PlaySound(AddClip("Music/A", 10), "Music", true, 1, true);
    sounds.PlaySound(AddClip("Sound/Long", 5), "Sound", false, 1, true);
    // The flag picks the kind: false stops the sounds, true the music.
    sounds.StopAll(false);
    ASSERT_EQ(Playing(root()).size(), 1u);
    EXPECT_EQ(Playing(root()).front()->outputGroup(), "Music");
    sounds.StopAll(true);
    EXPECT_TRUE(Playing(root()).empty());
}

TEST_F(SoundManagerTest, LoadsTheMixerThenEachClip) {
    AddClip("Sound/Blip", 1);
    Warnings();
    // The second path has no clip on purpose; the load still has to run to its end.
    RunToEnd(sounds.Load("sounds/AudioMixer", {"Sound/Blip", "Sound/Missing"}));
    // A warning about the missing clip is allowed here, so only one that mentions the mixer fails
    // the test.
    for (const std::string& w : Warnings()) EXPECT_EQ(w.find("mixer"), std::string::npos) << w;
    EXPECT_NE(sounds.getAudioMixer(), nullptr);
    EXPECT_NE(sounds.GetAudioClip("Sound/Blip"), nullptr);
    EXPECT_EQ(sounds.GetAudioClip("Sound/Missing"), nullptr);
    // A path that did not load gets no entry, not an empty one: two paths asked for, one clip
    // held.
    EXPECT_EQ(sounds.ClipDictionary().size(), 1u);
    sounds.Release();
    EXPECT_EQ(sounds.getAudioMixer(), nullptr);
    EXPECT_TRUE(sounds.ClipDictionary().empty());
}

TEST_F(SoundManagerTest, AMissingMixerAssetIsReportedAndTheEnginesMixStandsIn) {
    Warnings();
    RunToEnd(sounds.Load("sounds/NoSuchMixer", {}));
    EXPECT_NE(sounds.getAudioMixer(), nullptr);
    std::vector<std::string> warnings = Warnings();
    // Stops the test unless there is exactly one warning, since the next line reads the first
    // element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no list of groups"), std::string::npos) << warnings[0];
}
