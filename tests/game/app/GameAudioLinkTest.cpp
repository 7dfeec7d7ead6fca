/*
 * Checks that the game's sound names, music and sound switches, button clicks and vibration reach
 * the audio managers and the device. The fixture makes a silent clip for each entry of the clip
 * table and loads the audio data; a test then loads the playing scene, which attaches the link,
 * and triggers something on the game. Results are read from the sources playing under the
 * application's node, the mixer levels and the log.
 */
#include "game/startup/GameAudioLink.h"

#include <gtest/gtest.h>
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/app/AppFixture.h"
#include "game/app/AudioManager.h"
#include "game/app/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/startup/MyApplication.h"
#include "game/startup/PlayingScene.h"
#include "game/ui/ExtensionMethod.h"

using Vexbrook::AudioManager;
using Vexbrook::GameManager;

namespace {
// The playing scene with the game's audio attached, its clips made in memory.
class GameAudioLinkTest : public testing_support::AppTest {
protected:
    GameAudioLinkTest() : AppTest(false) {
        Vexbrook::DataManager::Instance().SetIsTutorialDone(true);
        Vexbrook::MyApplication::AttachApplication(nullptr);
        // The clips must exist before LoadAudioData runs, since the build's generated sounds are
        // turned off here and a load finds only what was added.
        for (const auto& [path, clip] : AudioManager::Instance().ClipTable())
            AddClip(path, path.starts_with("Music/") ? 30.f : 1.f);
        RunToEnd(AudioManager::Instance().LoadAudioData());
    }
    // The order matters: the scene must be registered before it is loaded, and loaded before
    // game() is used, which dereferences the manager's instance. Stored settings a test wants in
    // force at the start have to be set before this call.
    void LoadPlayingScene() {
        Vexbrook::RegisterPlayingScene(engine());
        engine().scenes().LoadSceneNow("PlayingScene");
        Vexbrook::GameAudioLink::Attach(game());
        StepFrames(1);
    }
    GameManager& game() { return *GameManager::Instance(); }
    // What plays through a mixer group now, by clip.
    std::vector<std::string> PlayingIn(const std::string& group) {
        std::vector<std::string> clips;
        for (engine::AudioSource* s : Playing(Vexbrook::MyApplication::Instance()->node()))
            if (s->outputGroup() == group) clips.push_back(s->clip()->name());
        return clips;
    }
    // Starts at 1, a level no test expects, so a parameter that is not found cannot pass for 0 or
    // -80.
    float Level(const char* parameter) {
        float dB = 1;
        engine().Single<engine::Audio>().GetFloat(parameter, dB);
        return dB;
    }
};
using Clips = std::vector<std::string>;
}  // namespace

TEST_F(GameAudioLinkTest, EachSoundNamePlaysItsClip) {
    LoadPlayingScene();
    // The two numbered rows show how numbers map to clips: 0 gives the first collect clip, while
    // 10 gives the sixth and not an eleventh.
    const std::pair<const char*, const char*> cases[] = {
        {"click", "Sound/Click Button"},        {"purchase", "Sound/Buy Success"},
        {"popup-show", "Sound/Popup Show"},     {"popup-hide", "Sound/Popup Hide"},
        {"collect0", "Sound/Collect 1"},        {"collect10", "Sound/Collect 6"},
        {"collect-coin", "Sound/Collect Coin"}, {"collect-piggy", "Sound/Collect Piggy Coin"},
        {"new-record", "Sound/Complete Sound"}, {"treasure", "Sound/Open Treasure"},
    };
    for (const auto& [name, clip] : cases) {
        // The check compares the whole list of playing clips, so the sound of the round before,
        // still playing as no frame passes, has to be stopped first.
        Vexbrook::MyApplication::SoundManager()->StopAll(false);
        game().PlaySound(name);
        EXPECT_EQ(PlayingIn("Sound"), Clips{clip}) << name;
    }
}

TEST_F(GameAudioLinkTest, AnUnknownNameIsLoggedAndPlaysNothing) {
    LoadPlayingScene();
    Vexbrook::MyApplication::SoundManager()->StopAll(false);
    // Empties the log so that the search below sees only lines written by this one call.
    engine::Log::TakeLines();
    game().PlaySound("collectx");
    EXPECT_TRUE(PlayingIn("Sound").empty());
    bool logged = false;
    for (const engine::LogLine& line : engine::Log::TakeLines())
        logged |= line.text.find("\"collectx\"") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(GameAudioLinkTest, TheGameStartsTheMusicRotation) {
    LoadPlayingScene();
    Clips music = PlayingIn("Music");
    ASSERT_EQ(music.size(), 1u);
    // Only the start of the name is compared, so whichever gameplay track the rotation picks will
    // do.
    EXPECT_TRUE(music[0].starts_with("Music/Gameplay Music "));
}

TEST_F(GameAudioLinkTest, StoredSwitchesApplyAtTheStartAndOnEachToggle) {
    Vexbrook::DataManager::Instance().SetIsMusicOn(false);
    LoadPlayingScene();
    EXPECT_FLOAT_EQ(Level("MusicVolume"), -80);
    EXPECT_FLOAT_EQ(Level("SoundVolume"), 0);
    EXPECT_EQ(PlayingIn("Music").size(), 1u) << "the track plays on, silenced";
    // Music was stored as off, so the switch turns it on and the level returns to 0 dB; sound was
    // on, so its switch takes it down to -80.
    game().SwitchMusic();
    EXPECT_FLOAT_EQ(Level("MusicVolume"), 0);
    game().SwitchSound();
    EXPECT_FLOAT_EQ(Level("SoundVolume"), -80);
    EXPECT_FALSE(Vexbrook::DataManager::Instance().IsSoundOn());
}

TEST_F(GameAudioLinkTest, ButtonsClickAndMergesVibrateTheDevice) {
    LoadPlayingScene();
    Vexbrook::MyApplication::SoundManager()->StopAll(false);
    // Buttons play their click through this static hook, without going through the game object, so
    // the hook is invoked directly.
    KeshCore::ExtensionMethod::TryInvoke(KeshCore::ExtensionMethod::buttonSound);
    EXPECT_EQ(PlayingIn("Sound"), Clips{"Sound/Click Button"});
    engine::Log::TakeLines();
    game().Vibrate(4);
    bool vibrated = false;
    for (const engine::LogLine& line : engine::Log::TakeLines()) vibrated |= line.text == "Vibrate: 4 ms";
    EXPECT_TRUE(vibrated);
}
