/*
 * Moves a node a small step per frame and counts the points that the trail on its child keeps. The
 * count follows the trail's time span, its emitting switch, Clear and the node being switched off
 * and on.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/Node.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineFixture.h"

namespace {
using engine::TrailRenderer;

class TrailRendererTest : public testing_support::EngineTest {
protected:
    TrailRendererTest() {
        node_ = root()->CreateChild("Block");
        trail_ = node_->CreateChild("Trail")->AddComponent<TrailRenderer>();
        trail_->Configure({{"time", 0.25}, {"startWidth", 0.3}, {"startColor", "#FFFFFFFF"}});
    }
    void MoveFrames(int frames, float step = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            // The move comes before the frame, so that frame finds the trail at a new place and
            // adds one point.
            node_->setLocalPosition(node_->localPosition() + engine::Vec3{0, step, 0});
            StepFrames(1);
        }
    }
    engine::Node* node_;
    TrailRenderer* trail_;
};

TEST_F(TrailRendererTest, KeepsThePointsOfTheLastTimeSeconds) {
    MoveFrames(10);
    EXPECT_EQ(trail_->positionCount(), 10);
    MoveFrames(30);
    // At 60 frames a second, 0.25 s is 15 points; one either way is allowed at the boundary.
    EXPECT_NEAR(trail_->positionCount(), 15, 1);  // 0.25 s of frames
    StepFrames(30);                               // at rest the trail shrinks to the newest point
    EXPECT_EQ(trail_->positionCount(), 1);
}

TEST_F(TrailRendererTest, ClearForgetsAndNotEmittingRecordsNothing) {
    MoveFrames(10);
    trail_->Clear();
    EXPECT_EQ(trail_->positionCount(), 0);
    trail_->emitting = false;
    MoveFrames(10);
    EXPECT_EQ(trail_->positionCount(), 0);
    trail_->emitting = true;
    MoveFrames(3);
    // Exactly three: the ten moves made while not emitting leave nothing behind.
    EXPECT_EQ(trail_->positionCount(), 3);
    node_->SetActive(false);  // a pooled block put away and taken out elsewhere starts clean
    node_->setLocalPosition({5, 5, 0});
    node_->SetActive(true);
    EXPECT_EQ(trail_->positionCount(), 0);
}

}  // namespace
