/*
 * Drives ads of each full-screen format and the banner through showing, counting down, closing and
 * destroying, and checks which callbacks arrive and in what order. Loaded gives a ready ad and
 * empties events, Recording turns the ad's callbacks into strings, and Settle lets frames pass so
 * that callbacks handed to the main thread reach events before it is compared. Countdowns are
 * measured in frames, so the counts passed to Settle are part of each expectation. The last two
 * tests look at callbacks still running during a restart and at the drawn pixels.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "AdTestSupport.h"
#include "engine/automation/SceneQueries.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

using services::AdFormat;
using Events = std::vector<std::string>;

TEST_F(AdNetworkTest, EachFormatCountsDownAndOnlyRewardedOnesPayWhenItRunsOut) {
    struct Case {
        AdFormat format;
        int frames;  // of the countdown, 60 a second
        bool pays;
    };
    // At 60 frames a second, the rewarded formats count down for 300 / 60 = 5 s and the other two
    // for 180 / 60 = 3 s.
    const Case cases[] = {
        {AdFormat::Rewarded, 300, true},
        {AdFormat::RewardedInterstitial, 300, true},
        {AdFormat::Interstitial, 180, false},
        {AdFormat::AppOpen, 180, false},
    };
    for (const auto& c : cases) {
        // A fresh engine for each format, so no ad of the previous round is left on screen; events
        // belongs to the fixture and outlives the restart.
        Restart();
        events.clear();
        Loaded(c.format)->Show(Recording());
        EXPECT_EQ(network().shownFormat(), c.format);
        // Pins the payout to a single step: with 300 frames, Settle(298) must still leave just
        // "opened", and the Settle(1) after it must bring the reward.
        Settle(c.frames - 2);
        EXPECT_EQ(events, Events{"opened"}) << ToString(c.format);
        Settle(1);
        const Events watched = c.pays ? Events{"opened", "reward Reward"} : Events{"opened"};
        EXPECT_EQ(events, watched) << ToString(c.format);
        Settle(60);  // the ad stays until the player closes it
        EXPECT_EQ(network().shownFormat(), c.format);
        network().CloseShown();
        Settle();
        // Built from what was seen before closing, so the close must add exactly one entry and no
        // second reward.
        Events closed = watched;
        closed.push_back("closed");
        EXPECT_EQ(events, closed) << ToString(c.format);
        EXPECT_EQ(network().shownFormat(), std::nullopt);
        EXPECT_TRUE(allOffMain());
    }
}

TEST_F(AdNetworkTest, ClosingBeforeTheCountdownRunsOutPaysNothing) {
    Loaded(AdFormat::Rewarded)->Show(Recording());
    // 240 of the 300 frames, so the close button is pressed with 60 frames still to go.
    Settle(240);
    std::string error;
    ASSERT_TRUE(engine::SceneQueries::PressButton("btnAdClose", &error)) << error;
    // Runs far past the 300th frame, so a countdown that went on after the close would show up
    // here as a late reward.
    Settle(400);
    EXPECT_EQ(events, (Events{"opened", "closed"}));
}

TEST_F(AdNetworkTest, OneShowPaysOnceHoweverItEnds) {
    Loaded(AdFormat::Rewarded)->Show(Recording());
    Settle(310);
    EXPECT_TRUE(network().FinishShown());  // after the countdown: no second reward
    Settle();
    EXPECT_EQ(events, (Events{"opened", "reward Reward", "closed"}));
    // With no ad on screen both calls answer false, and the events compared above stay the full
    // record of the show.
    EXPECT_FALSE(network().FinishShown());
    EXPECT_FALSE(network().CloseShown());
}

// The countdown has barely begun when FinishShown is called, so the reward comes from that call;
// it must arrive before "closed".
TEST_F(AdNetworkTest, FinishingEarlyPaysAndClosesAtOnce) {
    Loaded(AdFormat::RewardedInterstitial)->Show(Recording());
    Settle();
    EXPECT_TRUE(network().FinishShown());
    Settle();
    EXPECT_EQ(events, (Events{"opened", "reward Reward", "closed"}));
}

// An ad is used up by Show itself, before any frame is stepped. A refusal because the screen is
// taken is different: that ad stays ready for a later try.
TEST_F(AdNetworkTest, AnAdShowsOnceAndOneFullScreenAdIsOnScreenAtATime) {
    auto first = Loaded(AdFormat::Interstitial);
    auto second = Loaded(AdFormat::Rewarded);
    first->Show(Recording());
    EXPECT_FALSE(first->IsReady());
    second->Show(Recording());
    Settle();
    EXPECT_EQ(events, (Events{"opened", "failed to show: Another ad is on screen"}));
    EXPECT_TRUE(second->IsReady());  // a refused show does not use it up

    events.clear();
    // Frees the screen first, so the refusal of the used ad below can come just from its earlier
    // show, not from another ad being in the way.
    network().CloseShown();
    first->Show(Recording());
    Settle();
    EXPECT_EQ(events, (Events{"closed", "failed to show: The ad was shown or destroyed before"}));
    second->Destroy();
    second->Show(Recording());
    Settle();
    // Only the last entry is compared because events was not cleared since the previous check.
    EXPECT_EQ(events.back(), "failed to show: The ad was shown or destroyed before");
    EXPECT_EQ(network().shownFormat(), std::nullopt);
}

TEST_F(AdNetworkTest, TheOverlayCoversTheGameAndSurvivesASceneChange) {
    Loaded(AdFormat::Rewarded)->Show(Recording());
    engine().scenes().Register("Other", [](engine::Scene&) {});
    engine().scenes().LoadSceneNow("Other");
    Settle(60);
    // The overlay is looked up under survivorsRoot after the scene change; a node hanging from the
    // old scene's root would not be found here.
    engine::Node* overlay = engine::FindDescendant(engine().survivorsRoot(), "AdOverlay");
    ASSERT_NE(overlay, nullptr);
    auto text = [overlay](const char* name) { return engine::FindChild<engine::Text>(overlay, name)->text; };
    EXPECT_EQ(text("txtAdTitle"), "Test ad");
    EXPECT_EQ(text("txtAdFormat"), "Rewarded video");
    // 60 of the 300 frames have passed, which leaves 240 frames, or 4 s. The Settle(240) below
    // uses up exactly the rest.
    EXPECT_EQ(text("txtAdCountdown"), "Reward in 4 s");
    Settle(240);
    EXPECT_EQ(text("txtAdCountdown"), "Reward earned");
}

// Hide is reversible and Destroy is not: after Hide the same banner shows again without another
// load, while Show after Destroy leaves the screen without a strip.
TEST_F(AdNetworkTest, TheBannerIsAStripWhileShown) {
    auto banner = Loaded(AdFormat::Banner);
    EXPECT_FALSE(network().bannerShown());
    banner->Show({});
    EXPECT_TRUE(network().bannerShown());
    EXPECT_EQ(network().shownFormat(), std::nullopt);  // not a full-screen ad
    banner->Hide();
    Settle();
    EXPECT_FALSE(network().bannerShown());
    EXPECT_EQ(engine::FindDescendant(engine().survivorsRoot(), "BannerAd"), nullptr);
    banner->Show({});
    EXPECT_TRUE(banner->IsReady());
    EXPECT_TRUE(network().bannerShown());
    banner->Destroy();
    banner->Show({});
    EXPECT_FALSE(network().bannerShown());
    EXPECT_FALSE(banner->IsReady());
}

// The callbacks write to locals of this test by reference, so one that ran after the context ended
// could touch dead stack memory. Restart must therefore wait for the callback that is running and
// drop the one still queued, which leaves both counters at 1.
TEST_F(AdNetworkTest, NoCallbackOutlivesTheContext) {
    engine().mainThread().SetHoldFrames(false);  // frames that go on while a callback runs
    std::atomic<int> started{0}, finished{0};
    settings().Set("ads_load_delay", 0);
    auto slow = [&](std::shared_ptr<services::Ad>, const services::AdError&) {
        ++started;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // still running at the end
        ++finished;
    };
    network().Load(AdFormat::Rewarded, "a", slow);
    network().Load(AdFormat::Rewarded, "b", slow);
    StepFrames(2);  // both answered: the first runs, the second waits
    // Waits up to about 5 s for the first callback to start; without this Restart could come
    // before there is a running callback to wait for.
    for (int i = 0; i < 5000 && started == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Restart();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(AdNetworkTest, ThePlayerSeesTheBannerAtTheBottomAndTheAdOverEverything) {
    engine::HeadlessBackend screen;
    screen.Open(engine());
    auto* camera = root()->CreateChild("Camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = {1, 1, 1, 1};  // the game: white
    // The mean of the three channels: 1 for the white game picture, near 0 for the dark backdrop.
    auto luminance = [&screen](int x, int y) {
        engine::Color c = screen.frame().PixelAt(x, y);
        return (c.r + c.g + c.b) / 3;
    };
    auto isCream = [&screen](int x, int y) {  // the strip's #F4F1E8
        engine::Color c = screen.frame().PixelAt(x, y);
        // The tolerance of 0.02 on a 0 to 1 scale is about 5 steps of 255, enough for rounding but
        // far from white or the backdrop.
        return std::abs(c.r - 0xF4 / 255.f) < 0.02f && std::abs(c.g - 0xF1 / 255.f) < 0.02f &&
               std::abs(c.b - 0xE8 / 255.f) < 0.02f;
    };
    auto banner = Loaded(AdFormat::Banner);
    banner->Show({});
    StepFrames(1);
    ASSERT_TRUE(screen.Draw());
    // The banner's 160 of 1920 canvas units are a strip of 80 pixels of its own below the 540x960
    // picture: the frame grows to 540x1040 and the game keeps every pixel of its picture.
    EXPECT_EQ(engine().screenSize(), (engine::Vec2{540, 960}));
    // The strip covers rows 960 to 1039, so the samples lie five rows or so inside its bottom and
    // top edges, and row 955 is just above it.
    EXPECT_TRUE(isCream(20, 1035));
    EXPECT_TRUE(isCream(20, 965));
    EXPECT_GT(luminance(20, 955), 0.99f);  // the game above it, to its last row
    EXPECT_GT(luminance(20, 5), 0.99f);

    Loaded(AdFormat::Interstitial)->Show(Recording());
    StepFrames(1);
    ASSERT_TRUE(screen.Draw());
    EXPECT_LT(luminance(270, 20), 0.1f);    // the backdrop over the game
    EXPECT_LT(luminance(270, 1030), 0.1f);  // and over the banner

    // The banner is hidden while the full-screen ad still covers it; after both are gone the
    // picture must be the plain game again.
    banner->Hide();
    StepFrames(1);
    network().CloseShown();
    StepFrames(1);
    ASSERT_TRUE(screen.Draw());
    EXPECT_EQ(engine().stripBelow(), 0.f);  // the strip goes with the banner
    EXPECT_GT(luminance(20, 955), 0.99f);
}
