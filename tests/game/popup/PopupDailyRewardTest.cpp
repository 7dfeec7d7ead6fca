/*
 * Checks the seven-day reward calendar: its layout, which day can be taken, what a claim pays and
 * when the week starts over. LaunchWithCalendar stores a next day and its date before the game
 * loads, so a test can begin anywhere in the week. Two ways of passing time are kept apart: a
 * relaunch reads the stored calendar again and may reset it, while advancing the clock leaves the
 * same process running with the calendar it has.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <vector>
#include "DailyFixture.h"
#include "engine/ui/Image.h"
#include "game/data/GameDataModel.h"
#include "game/gameplay/RewardController.h"
#include "game/popup/DailyRewardItem.h"
#include "game/popup/PopupDailyReward.h"
#include "game/ui/TransformUtils.h"

namespace daily_test {
namespace {
using Vexbrook::DailyRewardItem;
using Vexbrook::PopupDailyReward;
using Vexbrook::PopupKey;
using Vexbrook::RewardKey;

class PopupDailyRewardTest : public DailySceneTest {
protected:
    PopupDailyReward& calendar() { return Popup<PopupDailyReward>(PopupKey::DAILY_REWARD); }
    // Days count from 1, as on the calendar, while the items behind them count from 0.
    DailyRewardItem& Item(int day) { return *calendar().DailyRewardItems()[size_t(day - 1)]; }
    // A new process on that day whose stored calendar says: next take `day`, on `date`.
    void LaunchWithCalendar(int launchDay, int day, int takeOnDay) {
        // The calendar is saved in the callback so that the launch finds it. Its date is written
        // as month, day and year, zero-padded, with the time at midnight.
        LaunchAt(Day(launchDay), [&] {
            const engine::DateTime at = Day(takeOnDay);
            Vexbrook::GameDataModel::SaveRewardDateData(
                {fmt::format("{:02}/{:02}/{:04} 00:00:00", at.month, at.day, at.year), day});
        });
    }
    // Which days can be taken and which are shaded, as the open calendar shows them.
    std::vector<int> Claimable() {
        // Collects the days instead of testing one, so a comparison also catches a day that is on
        // by mistake.
        std::vector<int> days;
        for (int d = 1; d <= 7; ++d)
            if (Item(d).BtnGet()->interactable()) days.push_back(d);
        return days;
    }
    std::vector<int> Shaded() {
        std::vector<int> days;
        for (int d = 1; d <= 7; ++d)
            if (Item(d).IsShaded()) days.push_back(d);
        return days;
    }
    void Claim(int day) {
        Item(day).BtnGet()->Press();
        Run("idle");
    }
    // Slot 0 shows coins and slot 1 swap charges; a slot whose reward was not given is hidden.
    const Vexbrook::RewardController::RewardItems& Display() { return game().RewardManager()->Items(); }
};

TEST_F(PopupDailyRewardTest, TheSevenDaysSitInRowsOfThreeWithTheLastDayCentred) {
    const engine::Vec2 size = Item(1).node()->rectSize();
    const float w = size.x, h = size.y;
    // Offsets from the centre in whole item sizes, so neighbours touch. Day d up to 6 sits in
    // column (d - 1) % 3 and row (d - 1) / 3: day 6 gives column 2 and row 1, which is {w, 0}. Day
    // 7 leaves the pattern for the middle column.
    const engine::Vec2 at[] = {{-w, h}, {0, h}, {w, h}, {-w, 0}, {0, 0}, {w, 0}, {0, -h}};
    const char* numbers[] = {"X50", "X1", "X1", "X100", "X2", "X2", "X200"};
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(Item(d).node()->anchoredPosition(), at[d - 1]) << "day " << d;
        EXPECT_EQ(TextOf(Item(d).node(), "txtDay"), "Day " + std::to_string(d));
        EXPECT_EQ(TextOf(Item(d).node(), "txtNumber"), numbers[d - 1]);
        const auto* icon = KeshCore::TransformUtils::GetRecursive<engine::Image>(Item(d).node(), "icReward");
        EXPECT_EQ(icon->sprite, game().GetRewardSprite(Item(d).Reward().Key)) << "day " << d;
        // Two missing sprites would compare as equal, so the icon is also checked to exist.
        EXPECT_NE(icon->sprite, nullptr);
    }
    EXPECT_EQ(Item(5).Reward().Key, RewardKey::SWAP);
    EXPECT_EQ(Item(6).Reward().Key, RewardKey::HAMMER);
}

TEST_F(PopupDailyRewardTest, TheDayAfterDayThreeOffersDayFourAndPaysItsCoinsOnce) {
    LaunchWithCalendar(3, 4, 3);  // day 3 was taken yesterday
    EXPECT_TRUE(PopupDailyReward::IsRewardWaiting());
    Open(PopupKey::DAILY_REWARD);
    EXPECT_EQ(Claimable(), std::vector<int>{4});
    EXPECT_EQ(Shaded(), (std::vector<int>{1, 2, 3}));

    const int coin = data().Coin();
    Claim(4);
    EXPECT_EQ(data().Coin(), coin + 100);
    EXPECT_EQ(data().Day(), 5);
    EXPECT_EQ(Events(), (nlohmann::json{Event("cloud", "get_daily_reward", {{"daily_reward_day", "4"}}),
                                        Event("game", "g_coin_get",
                                              {{"g_get_scene", "Daily Reward"},
                                               {"g_get_source", "Free"},
                                               {"g_get_count", 100},
                                               {"g_get_count_total", coin + 100}})}));
    EXPECT_TRUE(game().RewardManager()->node()->activeSelf()) << "the reward display shows the coins";
    EXPECT_TRUE(Display()[0].Rect->activeSelf());
    EXPECT_EQ(Display()[0].TxtNumber->text, "X100");
    EXPECT_FALSE(Display()[1].Rect->activeSelf());

    // Taken: shaded, nothing to take until tomorrow, also after reopening.
    EXPECT_TRUE(Claimable().empty());
    EXPECT_EQ(Shaded(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(PopupDailyReward::IsRewardWaiting());
    CloseShown();
    Open(PopupKey::DAILY_REWARD);
    EXPECT_TRUE(Claimable().empty());
    // A relaunch on the same day must find both the paid coins and the claim in storage; otherwise
    // day 4 could be taken twice.
    LaunchAt(Day(3));
    EXPECT_EQ(data().Coin(), coin + 100);
    EXPECT_FALSE(PopupDailyReward::IsRewardWaiting());
}

TEST_F(PopupDailyRewardTest, AMissedDayOrAFinishedWeekStartsAgainAtDayOne) {
    struct Case {
        const char* what;
        int day, takenOn;  // the stored calendar: next day to take, the day it was for
    };
    // Both launch on day 4. The first calendar offered its reward for the day before, so the chain
    // is broken although a next day is stored. The second is dated today but points to day 8, past
    // the end of the week.
    for (const Case& c : {Case{"day 3 taken two days ago", 4, 3}, Case{"day 7 taken yesterday", 8, 4}}) {
        LaunchWithCalendar(4, c.day, c.takenOn);
        EXPECT_EQ(data().Day(), 1) << c.what;
        Open(PopupKey::DAILY_REWARD);
        EXPECT_EQ(Claimable(), std::vector<int>{1}) << c.what;
        EXPECT_TRUE(Shaded().empty()) << c.what;
    }
    // Day 7 taken, then the next morning in the same process: the new week waits for a launch.
    LaunchWithCalendar(4, 7, 4);
    Open(PopupKey::DAILY_REWARD);
    Claim(7);
    CloseShown();
    engine().clock().Advance(24 * 3600);
    // The date has come, but the stored day lies beyond the week and goes back to 1 only at a
    // launch.
    EXPECT_FALSE(PopupDailyReward::IsRewardWaiting()) << "no marker with nothing to take";
    LaunchAt(Day(5));
    EXPECT_TRUE(PopupDailyReward::IsRewardWaiting());
    EXPECT_EQ(data().Day(), 1);
}

TEST_F(PopupDailyRewardTest, DayFiveGivesTwoSwapChargesAndNoCoins) {
    LaunchWithCalendar(5, 5, 5);
    const int coin = data().Coin();
    // A copy, so it still holds the old charges after the claim. Index 0 is swap, and the other
    // skill must stay as it was.
    const std::vector<int> charges = data().SkillNumbers();
    Open(PopupKey::DAILY_REWARD);
    Claim(5);
    EXPECT_EQ(data().Coin(), coin);
    EXPECT_EQ(data().SkillNumbers(), (std::vector<int>{charges[0] + 2, charges[1]}));
    EXPECT_FALSE(Display()[0].Rect->activeSelf()) << "no coins shown";
    EXPECT_TRUE(Display()[1].Rect->activeSelf());
    EXPECT_EQ(Display()[1].TxtNumber->text, "X2");
    EXPECT_FALSE(Display()[2].Rect->activeSelf());
    const nlohmann::json events = Events();
    // The claim sends one event for the calendar and one for the item. A coin event here would
    // make three.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], Event("game", "g_item_get",
                               {{"g_item_type", "SWAP"},
                                {"g_get_scene", "Daily Reward"},
                                {"g_get_source", "Free"},
                                {"g_get_count", 2},
                                {"g_get_count_total", charges[0] + 2}}));
    LaunchAt(Day(5));
    EXPECT_EQ(data().SkillNumbers()[0], charges[0] + 2) << "stored";
}

TEST_F(PopupDailyRewardTest, AProcessLeftRunningOffersTheNextDayOnlyOnItsDate) {
    Open(PopupKey::DAILY_REWARD);
    Claim(1);
    CloseShown();
    engine().clock().Advance(24 * 3600);  // the next morning, same process
    Open(PopupKey::DAILY_REWARD);
    EXPECT_EQ(Claimable(), std::vector<int>{2});
    CloseShown();
    // Day 2 was offered for one date, and that date is past. Within the process the calendar is
    // not put back to day 1, so nothing can be taken until a launch starts the week again.
    engine().clock().Advance(2 * 24 * 3600);  // day 2 missed, still the same process
    Open(PopupKey::DAILY_REWARD);
    EXPECT_TRUE(Claimable().empty()) << "the offer of a passed day is withdrawn";
}

TEST_F(PopupDailyRewardTest, ClosingTheCalendarGoesBackHome) {
    Open(PopupKey::DAILY_REWARD);
    calendar().OnClose();
    Run("idle");
    EXPECT_EQ(popups().ShownKey(), PopupKey::HOME);
}

}  // namespace
}  // namespace daily_test
