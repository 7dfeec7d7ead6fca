/*
 * Feeds pointer events to an Input object and steps it with BeginFrame, then checks the clock's
 * conversions between epoch seconds and calendar fields. Queued pointer calls show up in the touch
 * state after the next BeginFrame, so each check follows one.
 */
#include <gtest/gtest.h>
#include "engine/core/Clock.h"
#include "engine/input/Input.h"

using namespace engine;

TEST(InputTest, TouchPhasesAcrossFrames) {
    Input in;
    in.PointerDown({10, 10});
    in.PointerMove({20, 10});
    in.PointerUp({20, 10});
    struct Expect {
        int count;
        TouchPhase phase;
        Vec2 pos;
    };
    // A press, a move and a release queued at once still give each its own frame.
    const Expect frames[] = {
        {1, TouchPhase::Began, {10, 10}}, {1, TouchPhase::Ended, {20, 10}}, {0, TouchPhase::Ended, {20, 10}}};
    for (const auto& f : frames) {
        // The move shares the release's frame: frame two is already Ended at {20, 10}, and frame
        // three has no touch.
        in.BeginFrame();
        ASSERT_EQ(in.touchCount(), f.count);
        if (f.count) {
            EXPECT_EQ(in.GetTouch(0).phase, f.phase);
            EXPECT_EQ(in.GetTouch(0).position, f.pos);
        }
    }
    in.PointerDown({0, 0});
    in.BeginFrame();
    // With no new event, the second BeginFrame turns Began into Stationary.
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.PointerMove({5, 0});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{5, 0}));
    EXPECT_TRUE(in.GetMouseButton());
}

TEST(ClockTest, CalendarConversionsAndZones) {
    struct Case {
        int64_t epoch;
        DateTime utc;
    };
    // Weekdays count from Sunday as 0, so Thursday 1 January 1970 is 4. Days of the year count
    // from 1, so 29 February is 31 + 29 = 60. Epoch -1 checks rounding down across midnight.
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, 4, 1}},
        {951782400, {2000, 2, 29, 0, 0, 0, 2, 60}},
        {1798070399, {2026, 12, 23, 23, 59, 59, 3, 357}},
        {-1, {1969, 12, 31, 23, 59, 59, 3, 365}},
    };
    for (const auto& c : cases) {
        DateTime d = Clock::ToUtc(c.epoch);
        EXPECT_EQ(d.year, c.utc.year) << c.epoch;
        EXPECT_EQ(d.month, c.utc.month) << c.epoch;
        EXPECT_EQ(d.day, c.utc.day) << c.epoch;
        EXPECT_EQ(d.hour * 3600 + d.minute * 60 + d.second,
                  c.utc.hour * 3600 + c.utc.minute * 60 + c.utc.second);
        EXPECT_EQ(d.dayOfWeek, c.utc.dayOfWeek) << c.epoch;
        EXPECT_EQ(d.dayOfYear, c.utc.dayOfYear) << c.epoch;
        EXPECT_EQ(Clock::FromUtc(d), c.epoch);
    }

    Clock clock(Clock::Mode::Frames);
    clock.SetTimeZoneOffset(-5 * 3600);
    // At five hours behind UTC, 23:30 on the 23rd is 04:30 UTC on the 24th.
    clock.SetLocal({2026, 12, 23, 23, 30, 0});
    EXPECT_EQ(clock.UtcNow().day, 24);
    EXPECT_EQ(clock.UtcNow().hour, 4);
    clock.Tick(1.0 / 60);
    // Thirty minutes after 23:30 is local midnight, so the local day changes too.
    clock.Advance(30 * 60);
    EXPECT_EQ(clock.LocalNow().day, 24);
    EXPECT_EQ(clock.LocalNow().hour, 0);
}
