#include "engine/core/FramePacing.h"

#include <gtest/gtest.h>

using engine::FramePacing;

TEST(FramePacingTest, StillFramesRunUntilPacedAgainOrUntilTheirCap) {
    FramePacing pacing;
    EXPECT_FALSE(pacing.TakeStillFrame());  // paced unless asked
    pacing.setStill(true);
    for (int i = 0; i < FramePacing::kMostStillFrames; ++i) ASSERT_TRUE(pacing.TakeStillFrame()) << i;
    EXPECT_FALSE(pacing.TakeStillFrame());  // a stalled step is paced again
    EXPECT_FALSE(pacing.still());
    pacing.setStill(false);
    EXPECT_FALSE(pacing.TakeStillFrame());
    pacing.setStill(true);  // a new stretch of still frames
    EXPECT_TRUE(pacing.TakeStillFrame());
}
