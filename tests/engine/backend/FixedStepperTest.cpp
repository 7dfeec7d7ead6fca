/*
 * Tests two pieces of arithmetic without opening a window: turning uneven frame times into whole
 * steps, and fitting a 9:16 picture into a window. The stepper carries time over from one Advance
 * to the next, so the order of its calls matters. The fit is called on bare sizes, so its cases
 * are tables.
 */
#include <gtest/gtest.h>
#include "engine/backend/sdl/FixedStepper.h"
#include "engine/backend/sdl/Letterbox.h"

namespace {
using engine::FixedStepper;
using engine::Letterbox;

TEST(FixedStepperTest, StepsAtSixtyWhateverTheDisplayRate) {
    for (double displayHz : {30.0, 60.0, 144.0, 240.0}) {
        FixedStepper stepper;
        int steps = 0;
        // Ten seconds of frames: at 30 Hz a call is worth two steps, at 240 Hz a quarter of one.
        // Summed fractions can round either way, hence the tolerance of 1.
        for (int frame = 0; frame < int(displayHz * 10); ++frame) steps += stepper.Advance(1.0 / displayHz);
        EXPECT_NEAR(steps, 600, 1) << displayHz << " Hz";
    }
}

TEST(FixedStepperTest, StallsCatchUpAtMostTheCap) {
    FixedStepper stepper(1.0 / 60, 5);
    // Two seconds hold 120 steps; were the other 115 kept, the next call would return 5 again.
    EXPECT_EQ(stepper.Advance(2.0), 5);
    EXPECT_EQ(stepper.Advance(1.0 / 60 + 1e-9), 1);  // the dropped time does not come back
    EXPECT_EQ(stepper.Advance(-1), 0);
    EXPECT_GT(stepper.untilNextStep(), 0);
}

TEST(LetterboxTest, FitsTheLargestCentredNineBySixteen) {
    struct Case {
        int w, h;
        Letterbox expected;
    };
    // 1920x1080: 1080 * 9 / 16 = 607.5 is cut to 607, and (1920 - 607) / 2 = 656.5 to 656.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      {1080, 960, {270, 0, 540, 960}}, {540, 1200, {0, 120, 540, 960}},
        {1920, 1080, {656, 0, 607, 1080}}, {0, 960, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(box.x, c.expected.x);
        EXPECT_EQ(box.y, c.expected.y);
        EXPECT_EQ(box.w, c.expected.w);
        EXPECT_EQ(box.h, c.expected.h);
        EXPECT_LE(box.w * 16, box.h * 9);  // never wider than 9:16
    }
}

TEST(LetterboxTest, AStripBelowTakesItsShareOfTheHeightAndTheWholeStaysCentred) {
    struct Case {
        int w, h;
        float strip;
        Letterbox expected;
    };
    // The strip is a share of the picture's height, not the window's: 960 / (1 + 1/12) gives 886,
    // 886 / 12 rounds up to 74, and 886 * 9 / 16 is cut to 498.
    const Case cases[] = {
        {540, 960, 1.f / 12, {21, 0, 498, 886, 74}},   // tall window: the height limits
        {540, 1200, 1.f / 12, {0, 80, 540, 960, 80}},  // room to spare: the width limits
        {1080, 960, 1.f / 12, {291, 0, 498, 886, 74}},
        {540, 960, 0, {0, 0, 540, 960, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " strip " << c.strip);
        Letterbox box = Letterbox::Fit(c.w, c.h, c.strip);
        EXPECT_EQ(box.x, c.expected.x);
        EXPECT_EQ(box.y, c.expected.y);
        EXPECT_EQ(box.w, c.expected.w);
        EXPECT_EQ(box.h, c.expected.h);
        EXPECT_EQ(box.strip, c.expected.strip);
        EXPECT_LE(box.y + box.h + box.strip, c.h);
        EXPECT_TRUE(box.Contains(box.x, box.y + box.h + box.strip - 1)) << "the strip takes presses";
    }
}

}  // namespace
