#include "game/startup/LoadingScene.h"

#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include "engine/assets/Resources.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePacing.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Image.h"
#include "game/app/SoundManager.h"
#include "game/app/SpriteManager.h"
#include "game/app/SpriteSheet.h"
#include "game/data/CloudServicesController.h"
#include "game/data/GameDataModel.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/IAPController.h"
#include "game/startup/GameBoot.h"
#include "game/startup/MyApplication.h"
#include "services/analytics/AnalyticsJournal.h"
#include "services/cloud/RemoteSettings.h"
#include "services/purchases/LocalAppStore.h"
#include "support/EngineFixture.h"

using Vexbrook::LoadingScene;
using json = nlohmann::json;

namespace {
class LoadingSceneTest : public testing_support::EngineTest {
protected:
    LoadingSceneTest() {
        // Both delays are set to zero before booting, so the services can be ready well within the
        // start-up's bounded wait unless a test chooses another outcome.
        settings().Set("remote_settings_delay", 0);
        settings().Set("store_init_delay", 0);
    }
    engine::Settings& settings() { return engine().Single<engine::Settings>(); }

    // Boots the game and steps frames until the playing scene has taken over; the frames it took.
    // The services answer in frames and each frame waits for their threads, so a start-up takes
    // the same frames every time.
    int StartUp() {
        Vexbrook::Boot(engine());
        int frames = 0;
        while (engine().scenes().activeName() != "PlayingScene" && frames < 2000) {
            StepFrames(1);
            ++frames;
            CollectEvents();
        }
        return frames;
    }

    void CollectEvents() {
        for (json& e : engine().Single<services::AnalyticsJournal>().TakeSent())
            if (e["service"] == "game") events.push_back(std::move(e));
    }
    // The duration of the n-th "g_loading_complete".
    float LoadingDuration(int n) const {
        for (const json& e : events)
            if (e["name"] == "g_loading_complete" && n-- == 0) return e["params"][0][1].get<float>();
        ADD_FAILURE() << "no g_loading_complete #" << n;
        return -1;
    }

    std::vector<json> events;
};
}  // namespace

TEST(LoadingSceneBackground, PathOfTheStoredIndex) {
    // The number is the index plus one with at least two digits: 8 gives 09, 11 gives 12, and 99
    // gives 100 uncut.
    const std::pair<int, const char*> cases[] = {{0, "Backgrounds/BG01"},
                                                 {8, "Backgrounds/BG09"},
                                                 {11, "Backgrounds/BG12"},
                                                 {99, "Backgrounds/BG100"}};
    for (const auto& [index, path] : cases) EXPECT_EQ(LoadingScene::BackgroundPath(index), path) << index;
}

TEST_F(LoadingSceneTest, ShowsTheStoredBackgroundAtOnce) {
    // The second case stores an index below zero, which shows the first background.
    for (const auto& [stored, shown] :
         {std::pair{11, "Backgrounds/BG12"}, std::pair{-4, "Backgrounds/BG01"}}) {
        // Stored before booting, and the image is then checked without stepping a frame, so a
        // background set later would fail.
        engine().Single<engine::PrefStore>().SetInt(Vexbrook::GameDataModel::PREF_BACKGROUND_INDEX, stored);
        Vexbrook::Boot(engine());
        auto* image = engine::FindChild<engine::Image>(engine().scenes().active()->root(), "imgBackground");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, engine::Resources::LoadSprite(shown)) << stored;
        Restart();
    }
}

TEST_F(LoadingSceneTest, SendsTheFiveLoadingEventsInOrderAndWaitsOneSecondForReadyServices) {
    StartUp();
    ASSERT_EQ(events.size(), 5u);
    const std::pair<const char*, json> expected[] = {
        {"g_logo", json::array()},
        {"g_loading_start", json::array({json::array({"open_game", "Loading configurations"})})},
        {"g_loading_complete", nullptr},
        {"g_loading_start", json::array({json::array({"open_game", "Loading UI and game screen"})})},
        {"g_loading_complete", nullptr},
    };
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["name"], expected[i].first) << i;
        if (!expected[i].second.is_null()) {
            EXPECT_EQ(events[i]["params"], expected[i].second) << i;
        }
    }
    EXPECT_EQ(events[2]["params"][0][0], "g_loading_dur");
    // The logo's second, the frame after the services were asked, then one second of the bounded
    // wait: to the frame, every time.
    EXPECT_NEAR(LoadingDuration(0), 2000 + 1000.f / 60, 0.01);
    // The playing scene is ready one frame after its load began.
    EXPECT_NEAR(LoadingDuration(1), 1000.f / 60, 1);
}

// The one-frame steps before the catalogue's half second and after the bounded wait need not keep
// the window's pace (the picture is still); the timed waits do.
TEST_F(LoadingSceneTest, OnlyTheFramesOutsideTheTimedWaitsAreStill) {
    Vexbrook::Boot(engine());
    auto still = [&] {
        auto* pacing = engine().TrySingle<engine::FramePacing>();
        return pacing && pacing->still();
    };
    // Still frames first, then the paced half second, logo second and bounded wait, then still
    // frames again once the playing scene is loading.
    int stillBeforeWaits = 0, stillDuringWaits = 0, stillAfterWaits = 0;
    bool waiting = false;
    for (int frame = 0; frame < 2000 && engine().scenes().activeName() != "PlayingScene"; ++frame) {
        StepFrames(1);
        CollectEvents();
        waiting = waiting || !still();
        int& count = !waiting ? stillBeforeWaits : events.size() < 4 ? stillDuringWaits : stillAfterWaits;
        count += still();
    }
    EXPECT_GT(stillBeforeWaits, 5);  // the application's and the catalogues' steps
    EXPECT_EQ(stillDuringWaits, 0);
    EXPECT_GE(stillAfterWaits, 1);  // the playing scene's load
    StepFrames(1);
    EXPECT_FALSE(still());  // the playing scene keeps the pace
}

TEST_F(LoadingSceneTest, ServicesThatNeverAnswerHoldTheStartUpFiveSecondsAtMost) {
    settings().Set("remote_settings_outcome", "never");
    StartUp();
    EXPECT_FALSE(Vexbrook::CloudServicesController::Instance().isCloudInitialized);
    EXPECT_TRUE(Vexbrook::IAPController::Instance().IsInitialized());
    EXPECT_NEAR(LoadingDuration(0), 6000 + 1000.f / 60, 0.01);
    EXPECT_GT(LoadingDuration(1), 0);
    EXPECT_EQ(engine().scenes().activeName(), "PlayingScene");
}

TEST_F(LoadingSceneTest, AFetchAnsweredDuringTheWaitIsActiveBeforeThePlayerDataLoads) {
    settings().Set("remote_settings_delay", 0.8);  // well inside the bounded wait
    std::ofstream(engine().config().dataDir / "remote-settings.json") << R"({"vexbrook_coin_per_quest": 50})";
    engine::Log::TakeLines();
    StartUp();
    StepFrames(2);  // the playing scene's first frame reads the player data
    int activated = -1, loaded = -1, i = 0;
    for (const auto& line : engine::Log::TakeLines()) {
        if (line.text.starts_with("Remote data loaded")) activated = i;
        if (line.text == "Initializing DataManager.") loaded = i;
        ++i;
    }
    ASSERT_GE(activated, 0);
    EXPECT_GT(loaded, activated);
}

TEST_F(LoadingSceneTest, WhatHasFinishedWhenThePlayingSceneTakesOver) {
    StartUp();
    using Vexbrook::MyApplication;
    ASSERT_NE(MyApplication::Instance(), nullptr);
    // Being under the survivors' root, outside the scene, is what carries the object over the
    // change from the loading scene.
    EXPECT_EQ(MyApplication::Instance()->node()->parent(), engine().survivorsRoot());
    EXPECT_NE(MyApplication::AdManager(), nullptr);
    EXPECT_NE(MyApplication::SoundManager()->getAudioMixer(), nullptr);
    EXPECT_NE(MyApplication::SpriteManager()->GetAllSprite("SkinBlocks/block_skin_4"), nullptr);
    EXPECT_NE(MyApplication::SpriteManager()->GetAllSprite("Backgrounds"), nullptr);
    ASSERT_NE(Vexbrook::SpriteSheet::Instance(), nullptr);
    EXPECT_EQ(Vexbrook::SpriteSheet::Instance()->node()->parent(), engine().survivorsRoot());
    EXPECT_EQ(Vexbrook::SpriteSheet::Instance()->DictComboSprs().size(), 5u);
    EXPECT_NE(Vexbrook::GameManager::Instance(), nullptr);
    // The loading scene's background image must have gone with its scene.
    EXPECT_EQ(engine::FindDescendant(engine().scenes().active()->root(), "imgBackground"), nullptr);
}

namespace {
// Serves scripts that need no host: a restart does nothing and a screenshot reports failure.
class NoHost : public engine::ScriptHost {
public:
    void Restart() override {}
    bool Screenshot(const std::string&, std::string*) override { return false; }
};
}  // namespace

TEST_F(LoadingSceneTest, TheDriversIdleWaitsForThePlayingSceneToSettle) {
    Vexbrook::Boot(engine());
    int badLine = 0;
    std::string error;
    NoHost host;
    std::ostringstream out;
    // The script waits for the game to be idle and then writes its state to the stream as JSON.
    // The loop steps the engine only while the runner asks for frames, so the dump can be parsed
    // when it ends.
    engine::ScriptRunner runner(engine::ScriptParser::Parse("idle\ndump\n", &badLine, &error), host, out);
    while (runner.WantsFrame()) engine().Step();
    ASSERT_FALSE(runner.failed()) << runner.errorReason();
    json dump = json::parse(out.str());
    EXPECT_EQ(dump["scene"], "PlayingScene");
    // Shows that the scene had already asked for its popups when the idle wait ended.
    EXPECT_EQ(dump["popupsAsked"], json::array({"HOME"}));
    ASSERT_NE(Vexbrook::GameManager::Instance(), nullptr);
    EXPECT_NE(Vexbrook::GameManager::Instance()->BoardManager(), nullptr);
}
