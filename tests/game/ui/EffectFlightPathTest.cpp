#include <gtest/gtest.h>
#include <algorithm>
#include "game/effects/EffectFlightPath.h"

namespace {

using engine::Vec3;
using Vexbrook::EffectFlightPath;

bool Contains(const EffectFlightPath::Points& points, Vec3 p) {
    return std::any_of(points.begin(), points.end(), [p](Vec3 q) { return Vec3::Distance(p, q) < 1e-4f; });
}

TEST(EffectFlightPathTest, ThreePassesOfSwappedBendsGiveTheFlightOrder) {
    Vec3 s{0, 0, 0}, t{4, 0, 0};
    auto points = EffectFlightPath::Build(s, t, 1);
    // 2 points, then 1, 2 and 4 bends, the start dropped.
    ASSERT_EQ(points.size(), 8u);
    // The first bend takes the target's place and the target moves to the end, so the target is
    // visited second; the first pass's bend ends up later still.
    EXPECT_EQ(points[1], t);
    EXPECT_TRUE(Contains(points, {2, -2, 0}));
    EXPECT_FALSE(Contains(points, s));
    auto mirrored = EffectFlightPath::Build(s, t, 1, true);
    ASSERT_EQ(mirrored.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(mirrored[i].x, points[i].x, 1e-4f) << i;
        EXPECT_NEAR(mirrored[i].y, -points[i].y, 1e-4f) << i;
    }
}

TEST(EffectFlightPathTest, AStartOnTheTargetFliesNowhere) {
    Vec3 t{1, 2, 0};
    EXPECT_EQ(EffectFlightPath::Build(t, t, 0.5f), std::vector<Vec3>{t});
}

}  // namespace
