/*
 * Checks what a treasure gives and how its overlay shows it. The first test draws many rewards and
 * compares the changes in charges and coins with the outcomes the budget allows. The others fill
 * the overlay directly through SetUp, then look at the layout, the delay before a tap may close it
 * and the coin count in the header. OnClose puts the overlay away before the next one is set up.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/RemoteConfigHelper.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/gameplay/RewardController.h"
#include "services/cloud/RemoteSettings.h"
#include "support/game/PlayingSceneFixture.h"

namespace {
using Vexbrook::DataManager;
using Vexbrook::RewardController;

class TreasureTest : public testing_support::PlayingSceneTest {
protected:
    RewardController& rewards() { return *game().RewardManager(); }
    DataManager& data() { return DataManager::Instance(); }
    // Every treasure from now on needs this many keys.
    void EveryTreasureNeeds(int keys) {
        auto& settings = services::RemoteSettings::Instance();
        settings.SetActiveValue(Vexbrook::RemoteConfigHelper::MIN_KEY, std::to_string(keys));
        settings.SetActiveValue(Vexbrook::RemoteConfigHelper::MAX_KEY, std::to_string(keys));
        data().ResetKey();
    }
    // The x of each item shown, coins first; the texts they show.
    std::vector<float> ShownXs() {
        std::vector<float> xs;
        for (const auto& item : rewards().Items())
            if (item.Rect->activeSelf()) xs.push_back(item.Rect->anchoredPosition().x);
        return xs;
    }
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (const auto& item : rewards().Items())
            if (item.Rect->activeSelf()) texts.push_back(item.TxtNumber->text);
        return texts;
    }
    bool OverlayShown() { return rewards().node()->activeSelf(); }
};

// Swaps, hammers and coins one treasure gave.
using Outcome = std::tuple<int, int, int>;

TEST_F(TreasureTest, TheKeysBudgetBuysRandomChargesAndTheRestIsPaidInCoins) {
    // Default prices 300 and 200; both ends of every draw can come up, the rarest outcome once
    // in 6 draws with 4 keys and once in 12 with 6.
    const struct {
        // Each key is worth 100 coins. With 4 keys the budget is 400, so one swap for 300 leaves
        // 100, and two hammers for 200 each leave nothing.
        int keys, draws;
        std::set<Outcome> possible;
    } cases[] = {
        {4, 60, {{0, 0, 400}, {0, 1, 200}, {0, 2, 0}, {1, 0, 100}}},
        {6, 150, {{0, 0, 600}, {0, 1, 400}, {0, 2, 200}, {0, 3, 0}, {1, 0, 300}, {1, 1, 100}, {2, 0, 0}}},
    };
    for (const auto& [keys, draws, possible] : cases) {
        SCOPED_TRACE(keys);
        EveryTreasureNeeds(keys);
        std::set<Outcome> seen;
        for (int draw = 0; draw < draws; ++draw) {
            // Charges and coins pile up over the draws, so the reward is measured as the
            // difference from the values just before it.
            std::vector<int> charges = data().SkillNumbers();
            int coins = data().Coin();
            game().GenerateTreasureRewards();
            Outcome got{data().SkillNumbers()[0] - charges[0], data().SkillNumbers()[1] - charges[1],
                        data().Coin() - coins};
            ASSERT_TRUE(possible.count(got))
                << std::get<0>(got) << " " << std::get<1>(got) << " " << std::get<2>(got);
            seen.insert(got);
            EXPECT_EQ(data().Key(), 0) << "a new key cycle";
            EXPECT_EQ(data().TotalKey(), keys);
            rewards().OnClose();
        }
        // Needs every outcome to have come up. With independent draws, 60 tries miss one of chance
        // 1 in 6 about twice in 100,000 runs.
        EXPECT_EQ(seen, possible);
    }
}

TEST_F(TreasureTest, TheOverlayShowsWhatWasWonInACentredRow) {
    struct Case {
        int coin, swaps, hammers;
        std::vector<float> xs;
        std::vector<std::string> texts;
    } cases[] = {
        {100, 1, 1, {-300, 0, 300}, {"X100", "X1", "X1"}},
        {0, 1, 2, {-150, 150}, {"X1", "X2"}},
        {0, 0, 2, {0}, {"X2"}},  // the skills took the whole budget: no coin item
        {250, 0, 0, {0}, {"X250"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.front());
        rewards().SetUp(c.coin, {c.swaps, c.hammers});
        EXPECT_TRUE(OverlayShown());
        EXPECT_EQ(ShownXs(), c.xs);
        EXPECT_EQ(ShownTexts(), c.texts);
        rewards().OnClose();
        EXPECT_FALSE(OverlayShown());
        // Closing also moves the items back to the middle, whether they were shown or not.
        for (const auto& item : rewards().Items()) EXPECT_EQ(item.Rect->anchoredPosition().x, 0);
    }
}

TEST_F(TreasureTest, ATapClosesTheOverlayOnlyAfterHalfASecondAndThenTheCoinsCountUp) {
    std::vector<std::string> sounds;
    game().onSound = [&](std::string_view s) { sounds.emplace_back(s); };
    int shown = int(game().HeaderManager()->ShownCoin());
    // The coins are added to the data here, but the header keeps showing the old amount while the
    // overlay is open.
    game().AddCoin(250);
    rewards().SetUp(250, {0, 0});
    EXPECT_EQ(sounds, std::vector<std::string>{"treasure"});
    // The first tap comes after 20 frames, a third of a second, and is ignored. The 40 frames
    // after it would be enough to show a wrong close.
    Run("frames 20\ntap-ui 540 300\nframes 40");
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(int(game().HeaderManager()->ShownCoin()), shown) << "the header waits for the close";
    Run("tap-ui 540 300\nframes 40");
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(int(game().HeaderManager()->ShownCoin()), shown + 250);
}

}  // namespace
