/*
 * Checks preset easing curves, the evaluator beneath them and a Bezier helper against values
 * worked out by hand. The preset values sit in one table run by a single loop, while small curves
 * built in place test one evaluator rule at a time: tangent sides, time scaling, key order and odd
 * progress values. Progress beyond the keys must give the nearer end value, and a Bezier t outside
 * 0 to 1 the nearer end of the path.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "game/ui/KeyframeCurve.h"
#include "game/ui/PresetCurves.h"

using engine::Vec2;
using Vexbrook::KeyframeCurve;
using Vexbrook::PresetCurves;

namespace {

struct Sample {
    const char* curve;
    const KeyframeCurve* keys;
    float time;
    float expected;
};

// Values at the keys, and between them as Hermite segments give them: with tangents m0, m1 over
// a unit span, v(s) = h00 v0 + h10 m0 + h01 v1 + h11 m1.
const Sample kSamples[] = {
    {"Linear", &PresetCurves::Linear, 0.3f, 0.3f},
    {"Linear", &PresetCurves::Linear, 0.75f, 0.75f},
    {"InOutEase is smoothstep", &PresetCurves::InOutEase, 0.25f, 0.15625f},
    {"InOutEase", &PresetCurves::InOutEase, 0.5f, 0.5f},
    {"InEase is s squared", &PresetCurves::InEase, 0.5f, 0.25f},
    {"InEase", &PresetCurves::InEase, 0.8f, 0.64f},
    {"InClimb is 2s - s squared", &PresetCurves::InClimb, 0.5f, 0.75f},
    {"InOutClimb is 2s^3 - 3s^2 + 2s", &PresetCurves::InOutClimb, 0.25f, 0.34375f},
    {"InOutBounce dips at its key", &PresetCurves::InOutBounce, 0.2f, -0.15f},
    {"InOutBounce overshoots at its key", &PresetCurves::InOutBounce, 0.8f, 1.15f},
    {"InOutBounce between its middle keys", &PresetCurves::InOutBounce, 0.5f, 0.5f},
    {"InMiddleBounce", &PresetCurves::InMiddleBounce, 0.5f, -0.15f},
    {"InMiddleBounce half-way up its last segment", &PresetCurves::InMiddleBounce, 0.75f, 0.425f},
    {"OutMiddleBounce", &PresetCurves::OutMiddleBounce, 0.5f, 1.15f},
    {"InBounce", &PresetCurves::InBounce, 0.15f, -0.15f},
    {"OutBounce", &PresetCurves::OutBounce, 0.85f, 1.15f},
    {"InOutElastic peaks half-way", &PresetCurves::InOutElastic, 0.5f, 1},
    {"InOutElastic on its way up", &PresetCurves::InOutElastic, 0.25f, 0.5f},
    {"InOutElastic ends where it began", &PresetCurves::InOutElastic, 1, 0},
    {"Bobble starts at 1", &PresetCurves::Bobble, 0, 1},
    {"Bobble", &PresetCurves::Bobble, 0.2f, 1.2f},
    {"Bobble", &PresetCurves::Bobble, 0.4f, 0.9f},
    {"Bobble", &PresetCurves::Bobble, 0.6f, 1.05f},
    {"Bobble", &PresetCurves::Bobble, 0.8f, 0.98f},
    {"Bobble between two keys", &PresetCurves::Bobble, 0.1f, 1.1f},
    {"IdleBounceDelay", &PresetCurves::IdleBounceDelay, 0.45f, 1},
    {"IdleBounceDelay rests at the end", &PresetCurves::IdleBounceDelay, 0.8f, 0},
    {"past the end: the last value", &PresetCurves::InOutBounce, 1.02f, 1},
    {"before the start: the first value", &PresetCurves::Bobble, -3, 1},
};

}  // namespace

TEST(PresetCurvesTest, ValuesAtTheKeysAndBetweenThem) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(testing::Message() << s.curve << " at " << s.time);
        // The tolerance absorbs float rounding in the Hermite sums: smoothstep at 0.25 is 3 *
        // 0.0625 - 2 * 0.015625 = 0.15625.
        EXPECT_NEAR(s.keys->Evaluate(s.time), s.expected, 1e-5f);
    }
}

// InOutElastic, Bobble and IdleBounceDelay are left out because they do not run from 0 to 1: the
// first ends at 0, the second starts at 1 and the third is back at 0 by 0.8.
TEST(PresetCurvesTest, EveryEaseRunsFromZeroToOne) {
    for (const KeyframeCurve* c :
         {&PresetCurves::Linear, &PresetCurves::InOutEase, &PresetCurves::InEase, &PresetCurves::InOutClimb,
          &PresetCurves::InClimb, &PresetCurves::InOutBounce, &PresetCurves::InMiddleBounce,
          &PresetCurves::OutMiddleBounce, &PresetCurves::InBounce, &PresetCurves::OutBounce}) {
        // Compared exactly, so an end key must return its stored value with no rounding left over.
        EXPECT_EQ(c->Evaluate(0), 0);
        EXPECT_EQ(c->Evaluate(1), 1);
    }
}

TEST(KeyframeCurveTest, HermiteUsesOutTangentOfTheLeftKeyAndInTangentOfTheRight) {
    // Tangents that belong to the other side of each key must not matter.
    KeyframeCurve curve{{0, 0, 99, 1}, {2, 2, 1, -99}};
    // Progress is 0.5 / 2 = 0.25 and slopes scale by the span, so the terms are 0.140625 * 2 +
    // 0.15625 * 2 - 0.046875 * 2 = 0.5; picking up a 99 would miss by far.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 1.5f, 1e-5f);
    // Over a span of 2, a tangent is per unit of time, not per unit of progress.
    KeyframeCurve steep{{0, 0, 0, 2}, {2, 0, 0, 0}};
    // At progress 0.5 the left tangent weighs 0.125, so slope 2 times span 2 gives 0.5; without
    // the span it would be 0.25.
    EXPECT_NEAR(steep.Evaluate(1), 2 * 2 * 0.125f, 1e-5f);
}

TEST(KeyframeCurveTest, DegenerateCurvesStaySane) {
    EXPECT_EQ(KeyframeCurve().Evaluate(0.5f), 0);
    EXPECT_EQ((KeyframeCurve{{0.3f, 7}}).Evaluate(-1), 7);
    EXPECT_EQ((KeyframeCurve{{0.3f, 7}}).Evaluate(4), 7);
    // Keys may be given in any order; the curve must hold them sorted by time, so that 0.5 finds
    // its own key with 0.2.
    KeyframeCurve unordered{{1, 1}, {0, 0}, {0.5f, 0.2f}};
    EXPECT_EQ(unordered.keys().front().time, 0);
    EXPECT_NEAR(unordered.Evaluate(0.5f), 0.2f, 1e-6f);
    // A zero duration makes the progress infinite, or NaN when no time passed either.
    EXPECT_EQ(PresetCurves::InEase.Evaluate(std::numeric_limits<float>::infinity()), 1);
    // NaN fails every ordered comparison, so a plain range check can let it through; it has to
    // give the first value, 0.
    EXPECT_EQ(PresetCurves::InEase.Evaluate(std::nanf("")), 0);
}

TEST(PresetCurvesTest, BezierPointOfAPath) {
    const Vec2 a{0, 0}, b{100, 0}, c{100, 100};
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        float t;
        Vec2 expected;
    };
    // Halfway weights are 1/4, 1/2, 1/4 for three points, giving x = 50 + 25 = 75 and y = 25, and
    // 1/8, 3/8, 3/8, 1/8 for four, giving x = 37.5 + 37.5 = 75 and y = 37.5 + 12.5 = 50.
    const Case cases[] = {
        {"one point", {b}, 0.7f, b},
        {"no points", {}, 0.5f, {0, 0}},
        {"two points: a straight line", {a, c}, 0.25f, {25, 25}},
        {"three points: quadratic", {a, b, c}, 0.5f, {75, 25}},
        {"three points: through the first", {a, b, c}, 0, a},
        {"three points: through the last", {a, b, c}, 1, c},
        {"t clamped above", {a, b, c}, 1.7f, c},
        {"t clamped below", {a, b, c}, -0.5f, a},
        {"four points: cubic", {a, b, c, {0, 100}}, 0.5f, {75, 50}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Vec2 p = PresetCurves::GetBrizerRecusive(k.t, k.points);
        EXPECT_NEAR(p.x, k.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, k.expected.y, 1e-4f);
    }
    EXPECT_EQ(PresetCurves::GetBrizerPos(0.5f, a, c), (Vec2{50, 50}));
    EXPECT_EQ(PresetCurves::GetBrizerPos(3, a, c), c);
}
