/*
 * Checks the application object's life: attaching it, letting its start-up run over frames, and
 * tearing it down with the engine context. Each test attaches through the static AttachApplication
 * and then reads the static accessors, which all lead to the same per-context state. Stepping
 * frames is what moves the start-up forward, so checks on loaded assets come after the steps or
 * inside the completion callback.
 */
#include "game/startup/MyApplication.h"

#include <gtest/gtest.h>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/ads/AdServiceManager.h"
#include "game/app/AppFixture.h"
#include "game/app/SoundManager.h"
#include "game/app/SpriteManager.h"
#include "services/ads/LocalAdNetwork.h"

using Vexbrook::MyApplication;

namespace {
class MyApplicationTest : public testing_support::AppTest {
protected:
    MyApplicationTest() : AppTest(false) {}
};
}  // namespace

TEST_F(MyApplicationTest, AttachingMakesTheApplicationObjectWithItsManagers) {
    int completions = 0;
    MyApplication* app = MyApplication::AttachApplication([&] { ++completions; });
    EXPECT_EQ(MyApplication::Instance(), app);
    EXPECT_EQ(app->node()->name(), "MyApplication");
    EXPECT_EQ(app->node()->parent(), engine().survivorsRoot());
    ASSERT_NE(MyApplication::AdManager(), nullptr);
    EXPECT_EQ(MyApplication::AdManager()->node(), app->node());
    EXPECT_NE(MyApplication::SoundManager(), nullptr);
    EXPECT_NE(MyApplication::SpriteManager(), nullptr);
    EXPECT_EQ(completions, 0) << "the start-up routine begins on the first frame";
}

TEST_F(MyApplicationTest, StartUpLoadsTheMixerAndTheSpritesThenCompletesOnce) {
    int completions = 0;
    bool mixer = false;
    std::vector<size_t> sheets;
    // The mixer and sprite lists are read inside the callback, so the test shows what is ready at
    // the moment of completion, not merely some frames later.
    MyApplication::AttachApplication([&] {
        ++completions;
        mixer = MyApplication::SoundManager()->getAudioMixer() != nullptr;
        for (const char* path :
             {"SkinBlocks/block_skin_0", "SkinBlocks/block_skin_1", "SkinBlocks/block_skin_2",
              "SkinBlocks/block_skin_3", "SkinBlocks/block_skin_4", "Backgrounds"}) {
            const auto* list = MyApplication::SpriteManager()->GetAllSprite(path);
            // A missing list counts as 0, so it shows up as a wrong size in the comparison below,
            // with no null dereference.
            sheets.push_back(list ? list->size() : 0);
        }
    });
    StepFrames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(mixer);
    EXPECT_EQ(sheets, (std::vector<size_t>{18, 18, 18, 18, 18, 20}));
    auto& network = static_cast<services::LocalAdNetwork&>(services::AdNetwork::Instance());
    EXPECT_EQ(network.requestConfiguration(),
              (services::AdNetwork::RequestConfiguration{.tagForChildDirectedTreatment = false,
                                                         .maxAdContentRating = "G"}));
    EXPECT_TRUE(network.iosAppPauseOnBackground());
}

TEST_F(MyApplicationTest, SurvivesSceneChangesAndGoesWithItsContext) {
    // The completion callback is optional: null is accepted and the start-up still runs through
    // its frames.
    MyApplication::AttachApplication(nullptr);
    StepFrames(30);
    engine().scenes().LoadSceneNow("Test");
    ASSERT_NE(MyApplication::Instance(), nullptr);
    EXPECT_NE(MyApplication::SoundManager(), nullptr);
    // Replacing the context must clear the static accessors too, or they would point at destroyed
    // objects.
    Restart();
    EXPECT_EQ(MyApplication::Instance(), nullptr);
    EXPECT_EQ(MyApplication::SoundManager(), nullptr);
    EXPECT_EQ(MyApplication::AdManager(), nullptr);
}
