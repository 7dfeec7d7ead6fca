/*
 * Checks the ad manager and its units against a local ad network: start-up loads, showing and
 * hiding, refusals once ads are removed, the wait before an app-open ad, banner retries and the
 * events a callback hears. Tests start the ads, act on the manager or a unit, and let Settle pass
 * time before reading results that arrive later. Fill and load delay have to be set before the
 * load they should affect. Longer waits are made by stepping frames at 60 a second or by setting
 * the clock.
 */
#include <gtest/gtest.h>
#include <functional>
#include "AdsFixture.h"
#include "engine/automation/Automation.h"
#include "engine/store/PrefStore.h"
#include "game/ads/AdsAutomation.h"
#include "game/app/KeshUtil.h"

using KeshCore::AdPosition;
using KeshCore::AdServiceManager;
using KeshCore::AdState;
using KeshCore::AppOpenAdManager;
using services::AdFormat;
using Events = std::vector<std::string>;

namespace ads_test {
namespace {

class AdServiceManagerTest : public AdsTest {};

TEST_F(AdServiceManagerTest, StartUpLoadsEveryUnitWithTheBannerHiddenUntilShown) {
    // Replaces the delay of 0 that Boot set. The loads are then still open after Settle(3) and
    // done after Settle(35), so both states can be checked.
    settings().Set("ads_load_delay", 0.5);
    manager->InitializeAds(nullptr);
    Settle(3);
    EXPECT_FALSE(manager->ShowBannerAd());  // still loading
    Settle(35);
    using Units = std::initializer_list<KeshCore::BaseAdUnit*>;
    for (auto* unit : Units{manager->bannerHelper.get(), manager->interstitialAdHelper.get(),
                            manager->rewardedAdHelper.get(), manager->rewardedInterstitialAdHelper.get()})
        EXPECT_EQ(unit->GetAdState(), AdState::AD_LOADED);
    EXPECT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
    // Having a banner and showing it are separate: this is true while the network still has none
    // on screen.
    EXPECT_TRUE(manager->hasBannerAd);
    EXPECT_FALSE(network().bannerShown());

    EXPECT_TRUE(manager->ShowBannerAd());
    EXPECT_TRUE(network().bannerShown());
    manager->HideBannerAd();
    EXPECT_FALSE(network().bannerShown());
    // Hiding keeps the loaded banner, so the next show succeeds at once without another load.
    EXPECT_EQ(manager->bannerHelper->GetAdState(), AdState::AD_HIDDEN);
    EXPECT_TRUE(manager->ShowBannerAd());
    EXPECT_TRUE(network().bannerShown());
}

TEST_F(AdServiceManagerTest, RemovedAdsRefuseBannersInterstitialsAndAppOpenAdsButNotRewardedVideos) {
    const struct {
        const char* name;
        std::function<bool(AdServiceManager&)> show;
        bool showsWithAdsRemoved;
    } cases[] = {
        {"banner", [](AdServiceManager& m) { return m.ShowBannerAd(); }, false},
        {"adaptive banner", [](AdServiceManager& m) { return m.ShowAdaptiveBannerAd(); }, false},
        {"interstitial", [](AdServiceManager& m) { return m.ShowInterstitialAd(); }, false},
        {"app open", [](AdServiceManager& m) { return m.ShowAppOpenAd(); }, false},
        {"rewarded", [](AdServiceManager& m) { return m.ShowRewardedAd(); }, true},
        {"rewarded interstitial", [](AdServiceManager& m) { return m.ShowRewardedInterstitialAd(); }, true},
    };
    for (bool removed : {false, true}) {
        for (const auto& c : cases) {
            Relaunch();
            // Has to follow Relaunch, which deletes the stored ad setting, and precede StartAds,
            // so that the ads start with the removal in force.
            if (removed) AdServiceManager::DisableAd();
            StartAds();
            // The adaptive banner is requested here by the test itself, and the wait after it lets
            // the load finish before the show.
            manager->CreateAdaptiveBannerAd(nullptr, AdPosition::Bottom, "test-adaptive-banner");
            Settle(2);
            const bool expected = !removed || c.showsWithAdsRemoved;
            EXPECT_EQ(c.show(*manager), expected) << c.name << (removed ? " with ads removed" : "");
            Settle(1);
            EXPECT_EQ(AdOnScreen(), expected) << c.name << (removed ? " with ads removed" : "");
        }
    }
    // The last round ran with ads removed, so 0 must be stored. The default of 1 makes a missing
    // key fail too.
    EXPECT_EQ(engine().Single<engine::PrefStore>().GetInt("com.keshcore.AD", 1), 0);
}

TEST_F(AdServiceManagerTest, AnAppOpenAdWaitsForFullScreenAdsToCloseAndThen61Seconds) {
    StartAds();
    ASSERT_TRUE(manager->ShowInterstitialAd());
    Settle(1);
    EXPECT_EQ(manager->AdCounter(), 1);
    // Refused because the count is 1: the interstitial is still on screen.
    EXPECT_FALSE(manager->ShowAppOpenAd());
    CloseAd();
    EXPECT_EQ(manager->AdCounter(), 0);
    EXPECT_TRUE(manager->HasNoAdShownCurrently());

    // The wait runs from the second the interstitial closed. At 60 seconds a show is still
    // refused, and from 61 it is allowed.
    const int32_t closedAt = AppOpenAdManager::Instance().time;
    EXPECT_NEAR(closedAt, KeshCore::KeshUtil::CurrentSeconds(), 1);
    engine().clock().SetUtc(closedAt + 60);
    EXPECT_FALSE(manager->ShowAppOpenAd());
    engine().clock().SetUtc(closedAt + 61);
    // From here the test asks for no ad itself. Going to the background shows nothing, and coming
    // back is what brings the app-open ad up.
    engine().NotifyApplicationPause(true);
    EXPECT_EQ(network().shownFormat(), std::nullopt);
    engine().NotifyApplicationPause(false);  // back in the game
    Settle(1);
    EXPECT_EQ(network().shownFormat(), AdFormat::AppOpen);
    EXPECT_EQ(manager->AdCounter(), 0);  // app-open ads are not counted
}

TEST_F(AdServiceManagerTest, AFailingBannerIsAskedForAgainEvery30SecondsAndShowsWhenARetryLoads) {
    network().SetFill(false);
    StartAds();
    EXPECT_EQ(CountLog("banner load for \"test-banner\" failed"), 1);
    EXPECT_EQ(manager->bannerHelper->GetAdState(), AdState::AD_FAILED);
    for (int retry = 0; retry < 2; ++retry) {
        // 29 * 60 frames are 29 seconds, short of the retry, so no new failure may be logged. The
        // 60 frames after the check pass the 30-second mark and must add exactly one.
        StepFrames(29 * 60);
        Settle(2);
        EXPECT_EQ(CountLog("banner load for \"test-banner\" failed"), 0) << "retry " << retry << " too early";
        StepFrames(60);
        Settle(3);
        EXPECT_EQ(CountLog("banner load for \"test-banner\" failed"), 1) << "retry " << retry;
    }
    // No timer asks again for the full-screen units: their next show does.
    EXPECT_EQ(manager->interstitialAdHelper->GetAdState(), AdState::AD_FAILED);

    network().SetFill(true);
    // Fill came back between two retries, so the banner has to wait for the next one, at most 30
    // seconds away.
    StepFrames(30 * 60);
    Settle(3);
    EXPECT_EQ(manager->bannerHelper->GetAdState(), AdState::AD_LOADED);
    EXPECT_TRUE(network().bannerShown());  // a retried banner is not hidden
}

TEST_F(AdServiceManagerTest, ABannerRetriedAfterAdsWereRemovedStaysHidden) {
    // Covers both moments for the removal: before the retry is sent, and while its load is still
    // open.
    for (bool whileLoading : {false, true}) {
        Relaunch();
        settings().Set("ads_load_delay", 0.5);
        network().SetFill(false);
        StartAds();
        // Lets the first load fail while there is no fill. Turning fill on earlier could let that
        // load succeed, and there would be no retry to test.
        Settle(35);
        network().SetFill(true);
        auto removeAds = [this] {
            AdServiceManager::DisableAd();
            manager->HideBannerAd();
        };
        if (!whileLoading) removeAds();
        StepFrames(30 * 60);
        Settle(2);
        if (whileLoading) {
            // Proves that this round hit its window: the retry has gone out and its answer has not
            // come. Without it the round could pass while testing the same as the other.
            ASSERT_EQ(manager->bannerHelper->GetAdState(), AdState::AD_REQUESTING);
            removeAds();
        }
        Settle(35);
        EXPECT_EQ(manager->bannerHelper->GetAdState(), AdState::AD_LOADED) << whileLoading;
        EXPECT_FALSE(network().bannerShown()) << whileLoading;
    }
}

TEST_F(AdServiceManagerTest,
       UnitsTellTheirReceiverWhatHappensAndTheRewardedInterstitialOnlyClosesAndRewards) {
    RecordingCallback heard;
    StartAds(&heard);
    const struct {
        const char* name;
        KeshCore::FullScreenAdHelper* unit;
        // The events are told apart by time: `atStart` comes from the first load, `watched` from
        // one ad seen to its end. The last "loaded" in `watched` belongs to the successor.
        Events atStart;
        Events watched;
    } cases[] = {
        {"interstitial", manager->interstitialAdHelper.get(), {"loaded"}, {"opened", "closed", "loaded"}},
        {"rewarded", manager->rewardedAdHelper.get(), {"loaded"}, {"opened", "reward", "closed", "loaded"}},
        {"rewarded interstitial", manager->rewardedInterstitialAdHelper.get(), {}, {"reward", "closed"}},
    };
    for (const auto& c : cases) {
        // Taking these before the show also empties the record, so they can't mix with the events
        // of the watched ad.
        EXPECT_EQ(heard.Take(c.unit), c.atStart) << c.name;
        ASSERT_TRUE(c.unit->ShowAd()) << c.name;
        Settle(1);
        EXPECT_EQ(c.unit->GetAdState(), AdState::AD_SHOWING) << c.name;
        FinishAd();
        Settle(2);
        // RecordingCallback writes "closed with reward" when OnAdClosed gets true. Plain "closed"
        // here means the flag is false even for a video that paid, and the reward is told only by
        // its own event.
        EXPECT_EQ(heard.Take(c.unit), c.watched) << c.name;
        EXPECT_EQ(c.unit->GetAdState(), AdState::AD_LOADED) << c.name;  // the next one came at once
    }
}

TEST_F(AdServiceManagerTest, ARewardedInterstitialIsNotReadyAgainUntilItsSuccessorHasLoaded) {
    settings().Set("ads_load_delay", 0.5);
    StartAds();
    Settle(35);
    ASSERT_TRUE(manager->ShowRewardedInterstitialAd());
    Settle(1);
    FinishAd();
    // FinishAd waits less than the load delay, so the successor is still on its way and the show
    // below must be refused.
    EXPECT_EQ(manager->rewardedInterstitialAdHelper->GetAdState(), AdState::AD_REQUESTING);
    EXPECT_FALSE(manager->ShowRewardedInterstitialAd());
    Settle(35);
    EXPECT_TRUE(manager->ShowRewardedInterstitialAd());
}

TEST_F(AdServiceManagerTest, ARequestWhileOneIsOnItsWayOnlyChangesTheIdentifierOfTheNext) {
    settings().Set("ads_load_delay", 0.5);
    manager->CreateInterstitialAd(nullptr, "first");
    // The load for "first" is still open, so this sends no second one: a single loaded line
    // follows. The new identifier is used after the ad closes, when the next load asks for
    // "second".
    manager->interstitialAdHelper->RequestInterstitial("second");
    Settle(35);
    EXPECT_EQ(CountLog("interstitial ad loaded for"), 1);
    ASSERT_TRUE(manager->ShowInterstitialAd());
    Settle(1);
    CloseAd();
    Settle(35);
    EXPECT_EQ(CountLog("interstitial ad loaded for \"second\""), 1);
}

TEST_F(AdServiceManagerTest, AShowTheNetworkRefusesLeavesTheCountAndKeepsTheAd) {
    StartAds();
    ASSERT_TRUE(manager->ShowRewardedAd());
    Settle(1);
    // True does not mean the ad came up. The refusal shows in the count, which stays at 1 and does
    // not reach 2, and in the format still on screen.
    EXPECT_TRUE(manager->ShowInterstitialAd());  // the network refuses: one ad at a time
    Settle(2);
    EXPECT_EQ(manager->AdCounter(), 1);
    EXPECT_EQ(network().shownFormat(), AdFormat::Rewarded);
    CloseAd();
    EXPECT_EQ(manager->AdCounter(), 0);
    EXPECT_TRUE(manager->ShowInterstitialAd());
    Settle(1);
    EXPECT_EQ(network().shownFormat(), AdFormat::Interstitial);
}

TEST_F(AdServiceManagerTest, ASecondManagerGoesAndEventsAfterTheManagerWentAreDropped) {
    RecordingCallback heard;
    StartAds(&heard);
    engine::Node* other = root()->CreateChild("Other");
    // AttachTo returns the manager that already exists, whichever node it is given. After a frame
    // the other node must hold no manager.
    EXPECT_EQ(AdServiceManager::AttachTo(other), manager);
    StepFrames(1);
    EXPECT_EQ(other->GetComponent<AdServiceManager>(), nullptr);
    EXPECT_EQ(AdServiceManager::Instance(), manager);

    // Kept beyond the life of the manager. Afterwards it serves only as a key that Take compares
    // by address, so it must not be dereferenced there.
    KeshCore::FullScreenAdHelper* unit = manager->interstitialAdHelper.get();
    heard.Take(unit);
    ASSERT_TRUE(manager->ShowInterstitialAd());
    Settle(1);
    EXPECT_EQ(heard.Take(unit), Events{"opened"});
    // The manager goes while its ad is on screen, so the close below reaches the network with
    // nobody left to pass it on.
    engine::Destroy(app);
    StepFrames(1);
    EXPECT_EQ(AdServiceManager::Instance(), nullptr);
    network().CloseShown();
    Settle(2);
    EXPECT_EQ(heard.Take(unit), Events{});
}

TEST_F(AdServiceManagerTest, TheDriverDumpsTheCountOfFullScreenAdsOnScreen) {
    Vexbrook::RegisterAdsAutomation();
    StartAds();
    EXPECT_EQ(engine::Automation::DumpFields()["adCounter"], 0);
    ASSERT_TRUE(manager->ShowRewardedInterstitialAd());
    // Read without a frame in between, so the count has to rise within the show call itself.
    EXPECT_EQ(engine::Automation::DumpFields()["adCounter"], 1);
    CloseAd();
    EXPECT_EQ(engine::Automation::DumpFields()["adCounter"], 0);
}

}  // namespace
}  // namespace ads_test
