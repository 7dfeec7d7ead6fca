#include "engine/routine/FramePool.h"

#include <gtest/gtest.h>

using engine::FramePool;

TEST(FramePoolTest, AFreedFrameServesTheNextOfItsSize) {
    void* first = FramePool::Allocate(200);
    FramePool::Free(first, 200);
    void* again = FramePool::Allocate(250);  // the same step of 64 bytes
    EXPECT_EQ(again, first);
    void* other = FramePool::Allocate(100);  // a smaller step has frames of its own
    EXPECT_NE(other, first);
    FramePool::Free(again, 250);
    FramePool::Free(other, 100);
}
