/*
 * Checks how a daily start minute and a length in hours become a tournament window, how start
 * times are parsed and how an access key is compared. Window cases are plain epoch seconds, so no
 * time zone enters into them.
 */
#include "server/TournamentSchedule.h"

#include <gtest/gtest.h>

#include "server/AccessKey.h"

namespace {

using server::TournamentSchedule;
using server::TournamentWindow;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kMonday = 1709510400;  // 2024-03-04 00:00 UTC

// A window's end is exclusive: at exactly kMonday + kDay the next one has begun. With a 23:30
// start and 24 hours, 01:00 on Monday falls in the window begun on Sunday, 1800 seconds before
// midnight. The case at -1 needs rounding down, since rounding towards zero would give the window
// from 0 to kDay.
TEST(TournamentScheduleTest, WindowIsTheLatestThatHasBegun) {
    struct Case {
        int startMinute, hours;
        std::int64_t now;
        TournamentWindow expected;
    } cases[] = {
        {0, 24, kMonday, {kMonday, kMonday + kDay}},
        {0, 24, kMonday + kDay - 1, {kMonday, kMonday + kDay}},
        {0, 24, kMonday + kDay, {kMonday + kDay, kMonday + 2 * kDay}},
        {20 * 60, 2, kMonday + 19 * 3600, {kMonday - 4 * 3600, kMonday - 2 * 3600}},  // yesterday's, ended
        {20 * 60, 2, kMonday + 21 * 3600, {kMonday + 20 * 3600, kMonday + 22 * 3600}},
        {23 * 60 + 30, 24, kMonday + 3600, {kMonday - 1800, kMonday + kDay - 1800}},
        {0, 24, 100, {0, kDay}},  // near and before the epoch too
        {0, 24, -1, {-kDay, 0}},
    };
    for (const auto& c : cases) {
        auto window = TournamentSchedule(c.startMinute, c.hours).WindowAt(c.now);
        ASSERT_TRUE(window);
        EXPECT_EQ(*window, c.expected) << c.startMinute << " " << c.hours << " " << c.now;
    }
    // A length of zero hours gives no window at all, and one above a day is cut to 24, so the
    // windows of two days cannot overlap.
    EXPECT_FALSE(TournamentSchedule(0, 0).WindowAt(kMonday));
    EXPECT_EQ(TournamentSchedule(0, 99).hours(), 24);
}

TEST(TournamentScheduleTest, StartTimesAreHoursAndMinutes) {
    EXPECT_EQ(TournamentSchedule::ParseStart("00:00"), 0);
    EXPECT_EQ(TournamentSchedule::ParseStart("23:59"), 23 * 60 + 59);
    for (const char* bad : {"24:00", "12:60", "7:30", "12-30", "1230", "ab:cd", "12:3x", ""})
        EXPECT_FALSE(TournamentSchedule::ParseStart(bad)) << bad;
}

TEST(AccessKeyTest, OnlyTheWholeKeyMatches) {
    server::AccessKey key;
    EXPECT_TRUE(key.Matches(server::AccessKey::kDefault));
    std::string k(server::AccessKey::kDefault);
    // Includes an empty key, shorter and longer ones, a changed first character and null
    // characters of the right length, so neither a prefix match nor a length check would pass.
    for (const std::string& wrong : {std::string(), k.substr(0, 33), k + "x", "x" + k.substr(1),
                                     k.substr(0, 33) + "x", std::string(k.size(), '\0')})
        EXPECT_FALSE(key.Matches(wrong)) << wrong;
}

}  // namespace
