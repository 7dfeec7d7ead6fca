/*
 * Tests the two date texts that GameDate handles: a tick count whose top bits tell its kind, and a
 * month-first wall-clock text. Conversions go both ways, and damaged input must give an empty
 * result instead of a wrong date. The fixture supplies a fixed clock and a zone two hours ahead of
 * UTC, on which the local results depend.
 */
#include "DataFixture.h"
#include "game/data/GameDate.h"

using Vexbrook::GameDate;

namespace {

class GameDateTest : public data_test::DataTest {};

TEST_F(GameDateTest, TickDateIsUtcTicksSinceYearOneMarkedLocal) {
    // 2024-01-01 00:00:00 UTC is 638396640000000000 ticks; the local mark is the top bit.
    EXPECT_EQ(GameDate::ToTickDate(1'704'067'200), "-8584975396854775808");
    EXPECT_EQ(GameDate::FromTickDate("-8584975396854775808"), 1'704'067'200);
    EXPECT_EQ(GameDate::FromTickDate(GameDate::ToTickDate(now())), now());
}

TEST_F(GameDateTest, TickDateReadsTheUtcAndUnmarkedKindsToo) {
    const int64_t ticks = 638'396'640'000'000'000;
    // The second highest bit marks UTC, so once it is masked off the ticks convert with no zone
    // shift.
    EXPECT_EQ(GameDate::FromTickDate(std::to_string(ticks | 0x4000'0000'0000'0000LL)), 1'704'067'200);
    // Unmarked ticks count the device's wall-clock time (UTC+2 here).
    EXPECT_EQ(GameDate::FromTickDate(std::to_string(ticks)), 1'704'067'200 - kZone);
}

TEST_F(GameDateTest, TickDateRefusesWhatIsNotOne) {
    // The whole text must be a number: a trailing letter or leading space is refused, as is a
    // value too large for 64 bits.
    for (const char* text : {"", "abc", "-8584975396854775808x", " 1", "99999999999999999999",
                             "3155378976000000000"})  // one tick past 9999-12-31
        EXPECT_FALSE(GameDate::FromTickDate(text)) << text;
}

TEST_F(GameDateTest, TextDateRoundTripsALocalWallClockTime) {
    const engine::DateTime d{2024, 2, 29, 7, 5, 9};
    EXPECT_EQ(GameDate::ToTextDate(d), "02/29/2024 07:05:09");
    auto back = GameDate::FromTextDate("02/29/2024 07:05:09");
    ASSERT_TRUE(back);
    EXPECT_EQ(GameDate::Compare(*back, d), 0);
}

TEST_F(GameDateTest, TextDateRefusesImpossibleAndMalformedDates) {
    // Fields have fixed widths, so 1/1/2024 fails, and so does one trailing space. Calendar rules
    // apply too: 2023 has no February 29, hour 24 is refused, and so is year 0.
    for (const char* text : {"", "02/30/2024 00:00:00", "13/01/2024 00:00:00", "02/29/2023 00:00:00",
                             "01/01/2024 24:00:00", "1/1/2024 00:00:00", "01/01/2024 00:00:00 ", "01/01/2024",
                             "0a/01/2024 00:00:00", "01/01/0000 00:00:00"})
        EXPECT_FALSE(GameDate::FromTextDate(text)) << text;
}

TEST_F(GameDateTest, TodayIsTheLocalDateAtMidnight) {
    // 01:00 local time is 23:00 UTC on the 9th, so a UTC-based date would give the wrong day.
    SetClock({2024, 3, 10, 1, 0, 0});  // still the 9th in UTC
    EXPECT_EQ(GameDate::ToTextDate(GameDate::Today()), "03/10/2024 00:00:00");
}

TEST_F(GameDateTest, AddDaysCrossesMonthAndYearEnds) {
    EXPECT_EQ(GameDate::ToTextDate(GameDate::AddDays({2024, 2, 28, 0, 0, 0}, 1)), "02/29/2024 00:00:00");
    EXPECT_EQ(GameDate::ToTextDate(GameDate::AddDays({2023, 12, 31, 0, 0, 0}, 1)), "01/01/2024 00:00:00");
}

TEST_F(GameDateTest, CompareOrdersByDateThenTime) {
    // The earlier day has the later time, which shows that the date is compared first.
    EXPECT_LT(GameDate::Compare({2024, 3, 9, 23, 59, 59}, {2024, 3, 10, 0, 0, 0}), 0);
    EXPECT_GT(GameDate::Compare({2025, 1, 1, 0, 0, 0}, {2024, 12, 31, 0, 0, 0}), 0);
    EXPECT_EQ(GameDate::Compare({2024, 3, 10, 0, 0, 0}, {2024, 3, 10, 0, 0, 0}), 0);
}

}  // namespace
