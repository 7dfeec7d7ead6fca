/*
 * Checks the game's ad controller on top of the ad manager: which requests show an ad, who is paid
 * and on which thread, when a toast appears, which scene name goes to analytics and when the
 * banner comes. The fixture's constructor already starts the ads, so each test begins with loaded
 * units and relaunches if it needs another start. A reward is handed over with the request and
 * runs later on the main thread, so counters are read after frames have passed. Analytics events
 * are taken as they are read, which ties each check to the calls just before it.
 */
#include <gtest/gtest.h>
#include <thread>
#include "AdsFixture.h"
#include "engine/core/Component.h"
#include "game/ads/AdsController.h"
#include "services/device/LocalDevice.h"

using KeshCore::AdServiceManager;
using KeshCore::AdState;
using services::AdFormat;
using Vexbrook::AdsController;
using Vexbrook::InterstitialPlacement;
using Vexbrook::RewardedPlacement;
using Scenes = std::vector<std::string>;

namespace ads_test {
namespace {

// An empty component that gives the banner routine a host to run on.
class Host : public engine::Component {};

// The ad layer started, with the controller as the game uses it.
class AdsControllerTest : public AdsTest {
protected:
    // The fixture is constructed on the thread that runs the test body and steps the frames, so
    // this identifier stands for the main thread.
    AdsControllerTest() : main(std::this_thread::get_id()) { StartAds(); }

    AdsController& ads() { return AdsController::Instance(); }
    services::LocalDevice& device() {
        return static_cast<services::LocalDevice&>(services::Device::Instance());
    }
    // A reward that counts its payments and checks it runs on the main thread.
    std::function<void()> Reward(int& paid) {
        // The action holds the counter by reference, so the counter must still exist when the
        // reward is paid.
        return [this, &paid] {
            EXPECT_EQ(std::this_thread::get_id(), main);
            ++paid;
        };
    }

    std::thread::id main;
};

TEST_F(AdsControllerTest, RewardEventsFromAnotherThreadPayOnceOnTheMainThreadAndOnlyFromRewardedUnits) {
    const struct {
        const char* name;
        KeshCore::BaseAdUnit* sender;
        int paid;
    } cases[] = {
        {"rewarded interstitial", manager->rewardedInterstitialAdHelper.get(), 1},
        {"rewarded", manager->rewardedAdHelper.get(), 1},
        {"interstitial", manager->interstitialAdHelper.get(), 0},
        {"banner", manager->bannerHelper.get(), 0},
    };
    for (const auto& c : cases) {
        int paid = 0;
        // Set before the events are sent, since they carry only the unit and not what to pay.
        ads().OnEarnedReward(Reward(paid));
        std::thread network([&] {
            ads().OnUserEarnedReward(c.sender);
            ads().OnUserEarnedReward(c.sender);  // one video, two events
        });
        // Joining first means both events have arrived and no other thread is running when `paid`
        // is read. It must still be 0, because no frame has been stepped since.
        network.join();
        EXPECT_EQ(paid, 0) << c.name << ": paid before the main thread's next frame";
        StepFrames(2);
        // Two events from a rewarded unit pay 1, not 2, and from the interstitial or banner unit
        // 0: the sender decides.
        EXPECT_EQ(paid, c.paid) << c.name;
    }
}

TEST_F(AdsControllerTest, AWatchedVideoPaysTheLastPlacementThatAskedOnceAndAClosedOneNothing) {
    int home = 0, revive = 0;
    ads().ShowRewardedAd(RewardedPlacement::FreeCoinInHome, Reward(home));
    Settle(1);
    EXPECT_EQ(network().shownFormat(), AdFormat::RewardedInterstitial);
    CloseAd();  // before the countdown ran out
    Settle(2);
    EXPECT_EQ(home, 0);

    // Replaces the action left over from the closed video. If the old one were kept, finishing
    // this video would raise `home` as well.
    ads().ShowRewardedAd(RewardedPlacement::Revive, Reward(revive));
    Settle(1);
    FinishAd();
    Settle(2);
    EXPECT_EQ(home, 0);
    EXPECT_EQ(revive, 1);
    // The action is emptied once paid, so a late second event finds nothing to run.
    EXPECT_FALSE(ads().OnUserEarnedRewardAction);
    // The closed video is listed too: the scene follows the request, not the reward.
    EXPECT_EQ(IaaScenes(), (Scenes{"Free Coin In Home", "Revive"}));
}

TEST_F(AdsControllerTest, NoVideoReadyShowsTheToastStillSendsTheEventAndStartsALoad) {
    // Comes after the constructor loaded a video, so the first request still shows one and only
    // its successor fails.
    network().SetFill(false);
    int paid = 0;
    ads().ShowRewardedAd(RewardedPlacement::FreeCoinInShop, Reward(paid));  // the one loaded at start
    Settle(1);
    FinishAd();
    Settle(3);  // its successor failed to load
    ASSERT_EQ(manager->rewardedInterstitialAdHelper->GetAdState(), AdState::AD_FAILED);
    // Drops the earlier log lines, so the toast count covers only the second request.
    engine::Log::TakeLines();

    ads().ShowRewardedAd(RewardedPlacement::FreeCoinInShop, Reward(paid));
    EXPECT_EQ(device().toastShown(), "Ads is not ready yet!");
    EXPECT_EQ(CountLog("ShowToast: Ads is not ready yet!"), 1);
    // Read with no frame after the request, so the failed unit must have begun its new load within
    // that call.
    EXPECT_EQ(manager->rewardedInterstitialAdHelper->GetAdState(), AdState::AD_REQUESTING);
    EXPECT_EQ(IaaScenes(), (Scenes{"Free Coin In Shop", "Free Coin In Shop"}));
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsControllerTest, EveryRewardedPlacementNamesItsSceneAndTheTicketSendsNone) {
    const struct {
        RewardedPlacement placement;
        Scenes sent;
    } cases[] = {
        {RewardedPlacement::FreeCoinInHome, {"Free Coin In Home"}},
        {RewardedPlacement::FreeCoinInShop, {"Free Coin In Shop"}},
        {RewardedPlacement::FreeCoinInPause, {"Free Coin In Shop"}},
        {RewardedPlacement::FreeCoinInGameOver, {"Free Coin In Shop"}},
        {RewardedPlacement::Revive, {"Revive"}},
        {RewardedPlacement::HigherStartBlock, {"Get Higher Block Start Game"}},
        {RewardedPlacement::PreviewBlock, {"Get Preview Block Start Game"}},
        {RewardedPlacement::DoubleBlock, {"Get Double Block In Game"}},
        {RewardedPlacement::NewBlockMark, {"New Block In Game"}},
        {RewardedPlacement::TournamentTicket, {}},
    };
    for (const auto& c : cases) {
        // Nothing settles between the placements, so the event has to be sent by the call itself,
        // whether or not a video comes up.
        ads().ShowRewardedAd(c.placement, [] {});
        EXPECT_EQ(IaaScenes(), c.sent);
    }
    // Fixes the limit from both sides: 12 still gets the offer, 13 does not.
    EXPECT_TRUE(AdsController::OffersDoubleBlockVideo(12));
    EXPECT_FALSE(AdsController::OffersDoubleBlockVideo(13));
}

TEST_F(AdsControllerTest, InterstitialsShowAtEachMomentWithoutLimitAndQuietlyNotWhenRefused) {
    const struct {
        const char* name;
        bool adsRemoved;
        bool fills;
        bool shows;
    } cases[] = {
        {"loaded", false, true, true},
        {"none loaded", false, false, false},
        {"ads removed", true, true, false},
    };
    for (const auto& c : cases) {
        // The constructor has already started the ads with fill on, so each case needs a new start
        // under its own conditions.
        Relaunch();
        if (c.adsRemoved) AdServiceManager::DisableAd();
        network().SetFill(c.fills);
        StartAds();
        // NewGame comes a second time soon after the first, so a limit per moment or a minimum
        // pause would fail here.
        for (auto moment : {InterstitialPlacement::NewGame, InterstitialPlacement::ContinueGame,
                            InterstitialPlacement::NewGame}) {
            ads().ShowInterstitialAd(moment);
            Settle(1);
            EXPECT_EQ(network().shownFormat().has_value(), c.shows) << c.name;
            // Only when something is shown, because CloseAd asserts that there was an ad to close.
            if (c.shows) CloseAd();
            Settle(2);  // the next interstitial loads
        }
        // The three scenes are expected in the refused cases as well. The missing toast is where
        // interstitials differ from rewarded videos.
        EXPECT_EQ(IaaScenes(), (Scenes{"New Game", "Continue Game", "New Game"})) << c.name;
        EXPECT_EQ(device().toastShown(), std::nullopt) << c.name;
    }
}

TEST_F(AdsControllerTest, TheBannerComes15SecondsAfterThePlayingSceneStartsAndGoesWithAdRemoval) {
    auto* host = root()->CreateChild("GameManager")->AddComponent<Host>();
    host->StartRoutine(AdsController::ShowBannerLater());
    // 15 seconds are 900 frames. After 899 there is no banner yet, and the next frame must bring
    // it.
    StepFrames(15 * 60 - 1);
    EXPECT_FALSE(network().bannerShown());
    StepFrames(1);
    EXPECT_TRUE(network().bannerShown());

    AdServiceManager::DisableAd();
    ads().HideBanner();
    EXPECT_FALSE(network().bannerShown());
    // A show after the removal must be refused, although this banner was on screen a moment ago.
    ads().ShowBanner();
    EXPECT_FALSE(network().bannerShown());
}

}  // namespace
}  // namespace ads_test
