/*
 * Tests the audio manager's clip table, single sounds, switches and music rotation against silent
 * clips made in memory. The fixture registers a clip for the listed paths except the hammer's.
 * Tests that need the clips run LoadTable, then trigger a sound and read what plays under the
 * scene's root. Times are stepped as frames, 60 to a second.
 */
#include "game/app/AudioManager.h"

#include <gtest/gtest.h>
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "game/app/AppFixture.h"
#include "game/app/AudioPlayback.h"
#include "game/app/SoundManager.h"

using Vexbrook::AudioManager;

namespace {
constexpr float TrackSeconds = 3;

// The game's clips in the order they are loaded.
std::vector<std::string> TablePaths() {
    // Written out here rather than read from the manager, so the order test compares two
    // independent lists.
    std::vector<std::string> paths = {"Sound/Complete Sound"};
    for (int i = 1; i <= 4; ++i) paths.push_back("Music/Gameplay Music " + std::to_string(i));
    for (const char* name :
         {"Gameover Sound", "Bonus Sound", "Buy Success", "Click Button", "Collect Coin", "Collect Key",
          "Collect Piggy Coin", "Drop Block", "Not Enough Coin", "Get Coin", "Hammer", "Open Treasure",
          "Popup Hide", "Popup Show", "Skill Swap", "Swap Blocks", "Open Portal", "Close Portal"})
        paths.push_back(std::string("Sound/") + name);
    for (int i = 1; i <= 6; ++i) paths.push_back("Sound/Collect " + std::to_string(i));
    return paths;
}

class AudioManagerTest : public testing_support::AppTest {
protected:
    // Without the generated sounds nothing else can supply the hammer's clip, which lets the tests
    // see how a failed load is handled.
    AudioManagerTest() : AppTest(false) {
        for (const std::string& path : TablePaths())
            if (path != "Sound/Hammer") AddClip(path, path.starts_with("Music/") ? TrackSeconds : 1);
    }
    void LoadTable() { RunToEnd(audio.LoadAudioData()); }
    std::vector<engine::AudioSource*> PlayingNow() { return Playing(root()); }
    // Gives a clip's name only when exactly one source plays. Otherwise it gives a text such as
    // "(2 playing)", which equals no clip name and makes a failed comparison readable.
    std::string PlayingClip() {
        auto playing = PlayingNow();
        return playing.size() == 1 ? playing[0]->clip()->name()
                                   : "(" + std::to_string(playing.size()) + " playing)";
    }

    // Declared before audio, which takes its address, so it is built first and destroyed last.
    KeshCore::SoundManager sounds{root()};
    AudioManager audio{&sounds};
};
}  // namespace

TEST_F(AudioManagerTest, TheTableFillsInItsOrder) {
    std::vector<std::string> paths;
    for (const auto& [path, clip] : audio.ClipTable()) paths.push_back(path);
    EXPECT_EQ(paths, TablePaths());

    // Each field is set before the next load starts, so they fill in table order.
    engine::RoutineHandle load = host->StartRoutine(audio.LoadAudioData());
    std::vector<std::string> filled;
    ASSERT_TRUE(StepUntil([&] {
        // Each check notes the paths whose clip has been set since the check before. Paths found
        // in the same check are added in table order.
        for (const auto& [path, clip] : audio.ClipTable())
            if (clip && std::find(filled.begin(), filled.end(), path) == filled.end()) filled.push_back(path);
        return !engine().routines().IsRunning(load);
    }));
    std::vector<std::string> expected = TablePaths();
    std::erase(expected, "Sound/Hammer");
    EXPECT_EQ(filled, expected);
    EXPECT_TRUE(audio.IsAudioLoaded());
    for (const auto& [path, clip] : audio.ClipTable()) {
        if (path == "Sound/Hammer") {
            EXPECT_EQ(clip, nullptr) << "a clip that does not load leaves its field empty";
            continue;
        }
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->name(), path);
    }
    EXPECT_EQ(audio.CollectSounds()[5]->name(), "Sound/Collect 6");
    EXPECT_EQ(audio.GameplayMusics()[0]->name(), "Music/Gameplay Music 1");
    // Zero means the second routine was already over at the first check, so nothing was loaded
    // again.
    EXPECT_EQ(RunToEnd(audio.LoadAudioData()), 0) << "loaded once";
}

TEST_F(AudioManagerTest, EachSoundPlaysOnceThroughTheSoundGroup) {
    LoadTable();
    audio.PlayButtonSound();
    ASSERT_EQ(PlayingClip(), "Sound/Click Button");
    EXPECT_EQ(PlayingNow()[0]->outputGroup(), "Sound");
    EXPECT_FALSE(PlayingNow()[0]->loop());
    // The clip lasts one second, or 60 frames; one more takes the play past its end.
    StepFrames(61);
    EXPECT_TRUE(PlayingNow().empty());
    audio.PlayHammerSound();  // its clip did not load
    EXPECT_TRUE(PlayingNow().empty());
}

TEST_F(AudioManagerTest, CollectSoundIndexBeyondTheEndTakesTheLast) {
    LoadTable();
    // The six collect sounds have the indexes 0 to 5, so 6 and 10 are held to 5, and -1 is held to
    // 0.
    const std::pair<int, const char*> cases[] = {{0, "Sound/Collect 1"},
                                                 {5, "Sound/Collect 6"},
                                                 {6, "Sound/Collect 6"},
                                                 {10, "Sound/Collect 6"},
                                                 {-1, "Sound/Collect 1"}};
    for (const auto& [index, clip] : cases) {
        audio.PlayCollectSound(index);
        EXPECT_EQ(PlayingClip(), clip) << index;
        // Without this the next case would find two sources playing, and PlayingClip would return
        // a count instead of a name.
        sounds.StopAll(false);
    }
}

TEST_F(AudioManagerTest, SwitchesLeavePlaybackRunning) {
    LoadTable();
    audio.PlayGameplayMusic(host);
    audio.PlayComboSound();
    auto& mixer = engine().Single<engine::Audio>().mixer();
    audio.MusicOff();
    audio.SoundOff();
    // Half a second is shorter than the one-second sound clips, so neither source can have ended
    // by itself before the count.
    StepFrames(30);
    EXPECT_EQ(PlayingNow().size(), 2u);
    EXPECT_FLOAT_EQ(mixer.Gain("Music"), 0);
    EXPECT_FLOAT_EQ(mixer.Gain("Sound"), 0);
    audio.MusicOn();
    EXPECT_FLOAT_EQ(mixer.Gain("Music"), 1);
    EXPECT_FLOAT_EQ(mixer.Gain("Sound"), 0) << "music on leaves the sounds silent";
    audio.SoundOn();
    EXPECT_FLOAT_EQ(mixer.Gain("Sound"), 1);
}

TEST_F(AudioManagerTest, TheRotationPlaysATrackToItsEndThenPicksAgain) {
    LoadTable();
    audio.PlayGameplayMusic(host);
    auto playing = PlayingNow();
    ASSERT_EQ(playing.size(), 1u);
    engine::AudioSource* track = playing[0];
    EXPECT_TRUE(track->clip()->name().starts_with("Music/Gameplay Music "));
    EXPECT_EQ(track->outputGroup(), "Music");
    EXPECT_FLOAT_EQ(track->volume(), AudioManager::GameplayMusicVolume);
    // It loops through its end and is replaced half a second later.
    StepFrames(int(TrackSeconds * 60) + 15);
    ASSERT_EQ(PlayingNow().size(), 1u);
    EXPECT_NEAR(PlayingNow()[0]->time(), 0.25, 0.05);
    // Now 3.75 seconds have passed. A track begun at 3.5 stands at 0.25, while the old one would
    // have reached 0.75.
    StepFrames(30);
    ASSERT_EQ(PlayingNow().size(), 1u);
    EXPECT_NEAR(PlayingNow()[0]->time(), 0.25, 0.05) << "the next track started from its beginning";
}

TEST_F(AudioManagerTest, TheRotationWaitsForTheTableAndEndsWithItsHost) {
    audio.PlayGameplayMusic(host);
    EXPECT_TRUE(PlayingNow().empty());
    LoadTable();
    ASSERT_EQ(PlayingNow().size(), 1u) << "the rotation began once the table had loaded";
    engine::Destroy(host->node());
    // Nine seconds are enough for several changes of track, but the routine that makes them ended
    // with its host.
    StepFrames(int(TrackSeconds * 60) * 3);
    ASSERT_EQ(PlayingNow().size(), 1u) << "the last track loops on";
    EXPECT_TRUE(PlayingNow()[0]->loop());
}
