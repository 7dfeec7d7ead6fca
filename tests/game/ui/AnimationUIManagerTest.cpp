/*
 * Checks that the singleton stepping UI animations is made lazily, sits under the survivors root
 * and belongs to one engine context. The tests tell creation from reuse by counting its start-up
 * log line, and tell stepping from stalling through an animation that bumps steps_ once a frame.
 * TryInstance looks without creating, whereas Instance, or starting an animation, makes the driver
 * when there is none.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/ui/AnimationUIExtension.h"
#include "game/ui/AnimationUIManager.h"
#include "game/ui/PresetCurves.h"
#include "support/EngineFixture.h"

using Vexbrook::AnimationUIExtension;
using Vexbrook::AnimationUIManager;
using Vexbrook::PresetCurves;

namespace {

// Taking the lines also empties the log, so each call counts the start-ups since the call before.
int InitLines() {
    auto lines = engine::Log::TakeLines();
    return int(std::count_if(lines.begin(), lines.end(), [](const engine::LogLine& l) {
        return l.text == "Initializing AnimationUIManager.";
    }));
}

}  // namespace

class AnimationUIManagerTest : public testing_support::EngineTest {
protected:
    // Drops lines logged earlier, which would spoil the first count.
    AnimationUIManagerTest() { engine::Log::TakeLines(); }

    // A float animation counting its steps.
    void PlayCounter() {
        AnimationUIExtension::DOAnimation(nullptr, PresetCurves::Linear, 10)->updateAction = [this](float) {
            ++steps_;
        };
    }
    int steps_ = 0;
};

TEST_F(AnimationUIManagerTest, CreatedOnFirstUseAmongTheSurvivors) {
    EXPECT_EQ(AnimationUIManager::TryInstance(), nullptr);
    AnimationUIManager& manager = AnimationUIManager::Instance();
    EXPECT_EQ(&AnimationUIManager::Instance(), &manager);
    EXPECT_EQ(InitLines(), 1);
    EXPECT_EQ(manager.node()->name(), "AnimationUIManager");
    EXPECT_EQ(manager.node()->parent(), engine().survivorsRoot());
    EXPECT_EQ(AnimationUIManager::TryInstance(), &manager);
}

TEST_F(AnimationUIManagerTest, KeepsSteppingAcrossSceneChanges) {
    PlayCounter();
    StepFrames(3);
    AnimationUIManager* before = &AnimationUIManager::Instance();
    engine().scenes().LoadSceneNow("Test");
    StepFrames(3);
    EXPECT_EQ(&AnimationUIManager::Instance(), before);
    EXPECT_EQ(InitLines(), 1);
    // Three frames before the load and three after it: no step is lost or doubled.
    EXPECT_EQ(steps_, 6);
}

TEST_F(AnimationUIManagerTest, ADestroyedDriverIsMadeAgainOnTheNextAccess) {
    engine::Destroy(AnimationUIManager::Instance().node());
    EXPECT_EQ(AnimationUIManager::TryInstance(), nullptr);  // on its way out already
    StepFrames(1);
    EXPECT_EQ(InitLines(), 1);
    PlayCounter();
    // This is a second start-up, since the count above emptied the log.
    EXPECT_EQ(InitLines(), 1);
    StepFrames(2);
    EXPECT_EQ(steps_, 2);
}

TEST_F(AnimationUIManagerTest, EachEngineContextHasItsOwn) {
    PlayCounter();
    StepFrames(1);
    Restart();
    EXPECT_EQ(AnimationUIManager::TryInstance(), nullptr);
    AnimationUIManager& fresh = AnimationUIManager::Instance();
    EXPECT_EQ(fresh.node()->parent(), engine().survivorsRoot());
    StepFrames(2);
    EXPECT_EQ(steps_, 1);  // the old context's animation went with it
}
