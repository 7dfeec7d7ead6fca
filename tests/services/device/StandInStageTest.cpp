/*
 * Checks the stage on which the local services keep their timed calls, teardown notices and
 * overlay nodes. Calls and notices are filed under an owner's address, for which the tests use
 * local ints. The stage outlives a scene change but ends with the engine context.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "services/device/StandInStage.h"
#include "support/EngineFixture.h"

using services::StandInStage;

class StandInStageTest : public testing_support::EngineTest {};

TEST_F(StandInStageTest, CallsRunOnceTheirUnscaledTimeHasPassedInDueOrder) {
    StandInStage* stage = StandInStage::Get();
    ASSERT_NE(stage, nullptr);
    std::vector<std::string> ran;
    const int owner = 0;
    engine().time().timeScale = 0;  // a paused game: the services' clock still runs
    stage->After(&owner, 0.5, [&] { ran.push_back("half"); });
    stage->After(&owner, 0.25, [&] {
        ran.push_back("quarter");
        // Scheduled from a call: never within the same pass.
        stage->After(&owner, 0, [&] { ran.push_back("from a call"); });
    });
    stage->After(&owner, 0, [&] { ran.push_back("now"); });
    // Even a delay of 0 waits for the next frame; nothing runs inside After.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(stage->pendingCalls(&owner), 3);

    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    // Frame 15 of 60 per second, so the 0.25 s call is due; the call it schedules runs in frame
    // 16.
    StepFrames(14);  // 0.25 s
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "quarter"}));
    StepFrames(1);
    EXPECT_EQ(ran.back(), "from a call");
    // Brings the count to 29 frames, one short of 0.5 s.
    StepFrames(13);
    EXPECT_EQ(ran.size(), 3u);
    StepFrames(1);  // 0.5 s
    EXPECT_EQ(ran.back(), "half");
    EXPECT_EQ(stage->pendingCalls(&owner), 0);
}

TEST_F(StandInStageTest, SurvivesSceneChangesAndTellsItsOwnersWhenTheContextEnds) {
    StandInStage* stage = StandInStage::Get();
    bool toldA = false, toldB = false;
    // Both hold 0, but their addresses differ, so b's notice doesn't replace a's.
    const int a = 0, b = 0;
    stage->OnTeardown(&a, [&] { toldA = false; });
    stage->OnTeardown(&a, [&] { toldA = true; });  // replaces the first
    stage->OnTeardown(&b, [&] { toldB = true; });
    engine().scenes().Register("Other", [](engine::Scene&) {});
    engine().scenes().LoadSceneNow("Other");
    StepFrames(1);
    EXPECT_EQ(StandInStage::Get(), stage);
    EXPECT_FALSE(toldA || toldB);
    // Ends the context while toldA and toldB, which the notices write to, still exist.
    Restart();
    EXPECT_TRUE(toldA);
    EXPECT_TRUE(toldB);
    // Find doesn't make a stage, unlike Get, so null shows that the new context starts without
    // one.
    EXPECT_EQ(StandInStage::Find(), nullptr);
}

TEST_F(StandInStageTest, AnOverlayWithoutItsTemplateIsABareNode) {
    engine::Node* n = StandInStage::Get()->Open("Services/NoSuchOverlay", "Overlay");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->name(), "Overlay");
    EXPECT_TRUE(n->IsChildOf(engine().survivorsRoot()));
}
