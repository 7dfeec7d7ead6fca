/*
 * Tests the rating form: choosing stars, sending them and leaving without sending. TapStar presses
 * a star and lets the form settle, StarsLit counts the stars showing, and the stored rating, the
 * logged events and the log lines tell what a press on the rate button did. Events and log lines
 * are used up by reading them, so the tests discard the old ones before the step they want to
 * check.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "engine/core/Log.h"
#include "game/popup/HomeFixture.h"
#include "game/popup/PopupRate.h"

namespace home_test {
namespace {
using nlohmann::json;
using Vexbrook::PopupKey;
constexpr PopupKey RATE = PopupKey::RATE;

class PopupRateTest : public HomeSceneTest {
protected:
    engine::Node* Form() { return PopupNode(RATE); }
    // The index counts from 0, so tapping star 3 lights four stars.
    void TapStar(size_t i) {
        auto stars = KeshCore::TransformUtils::GetAllRecursive<engine::Button>(Form(), "btnStar");
        ASSERT_LT(i, stars.size());
        stars[i]->Press();
        Run("idle");
    }
    int StarsLit() {
        int lit = 0;
        for (engine::Node* n : KeshCore::TransformUtils::GetAllTransformsRecursive(Form(), "icStar"))
            lit += n->activeSelf() ? 1 : 0;
        return lit;
    }
    // Takes the lines out of the log, so it can answer only once for each press.
    bool StorePageOpened() {
        auto lines = engine::Log::TakeLines();
        return std::any_of(lines.begin(), lines.end(),
                           [](const auto& l) { return l.text == "RateApp Clicked!"; });
    }
};

TEST_F(PopupRateTest, TheFormShowsTheStoredRatingAndSendsNothingUntilAStarIsChosen) {
    struct Case {
        int stored, lit;
    };
    // A damaged stored rating is shown within the form's five stars.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{9, 5}, Case{-2, 0}}) {
        SCOPED_TRACE(c.stored);
        data().SetRateStar(c.stored);
        Relaunch();
        Open(RATE);
        EXPECT_EQ(StarsLit(), c.lit);
        // The button goes by the stars lit, not by the stored number: 9 lights five and turns it
        // on, -2 lights none and leaves it off.
        EXPECT_EQ(Interactable(RATE, "btnRate"), c.lit > 0);
    }
}

TEST_F(PopupRateTest, SendingStoresTheStarsAndOnlyASatisfiedPlayerIsSentToTheStore) {
    struct Case {
        size_t tapped;
        int stars;
        bool store;
    };
    // The cases stand on both sides of the limit: three stars stay in the game, four open the
    // store page.
    for (const Case& c : {Case{0, 1, false}, Case{2, 3, false}, Case{3, 4, true}, Case{4, 5, true}}) {
        SCOPED_TRACE(c.stars);
        game().CloseAllPopups();
        Open(RATE);
        TapStar(c.tapped);
        EXPECT_EQ(StarsLit(), c.stars);
        EXPECT_TRUE(Interactable(RATE, "btnRate"));
        engine::Log::TakeLines();
        Events();
        Press("btnRate");
        EXPECT_EQ(data().RateStar(), c.stars);
        EXPECT_EQ(StorePageOpened(), c.store);
        const json events = Events();
        ASSERT_EQ(Names(events), std::vector<std::string>{"rate"});
        EXPECT_EQ(events[0]["params"], json::array({json::array({"rate_star", std::to_string(c.stars)})}));
        EXPECT_EQ(Shown(), PopupKey::SETTING);
    }
}

TEST_F(PopupRateTest, ClosingWithoutSendingRestoresTheStarsLastSent) {
    Open(RATE);
    // Two stars are sent first. The five lit by the later tap are never sent, so closing has to
    // bring back two.
    TapStar(1);
    Press("btnRate");
    game().CloseAllPopups();
    Open(RATE);
    TapStar(4);
    Events();
    Press("btnClose");
    EXPECT_EQ(Shown(), PopupKey::SETTING);
    EXPECT_EQ(data().RateStar(), 2);
    EXPECT_EQ(Popup<Vexbrook::PopupRate>(RATE).Star(), 2);
    EXPECT_EQ(StarsLit(), 2);
    EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace home_test
