#pragma once
#include <functional>
#include "engine/routine/Routine.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/IAdCallback.h"

namespace engine {
class Component;
class MainThreadQueue;
}  // namespace engine

namespace Vexbrook {

// The game's one way to ads. A rewarded video pays the reward of the placement that asked for
// it last, on the main thread, at most once per watched video. Every video is served by the
// rewarded interstitial unit. Main thread, except the IAdCallback events.
class AdsController : public KeshCore::IAdCallback {
public:
    static constexpr const char* NOT_READY_TOAST = "Ads is not ready yet!";
    // Seconds after the playing scene starts before the banner is shown.
    static constexpr float BANNER_DELAY = 15;
    // The double-block popup offers its video only for block ids below this.
    static constexpr int DoubleBlockVideoBelowId = 13;

    AdsController();
    // The running context's controller, made on first use.
    static AdsController& Instance();

    // The reward of the next watched video; empty when none is pending.
    std::function<void()> OnUserEarnedRewardAction;

    // Shows a rewarded video and returns the controller, whose OnUserEarnedRewardAction the
    // caller sets right after (the reward always comes in a later frame).
    AdsController& ShowRewardedAd();
    // Shows the short toast NOT_READY_TOAST when no video is ready.
    void ShowRewardedInterstitialAd();
    // Nothing visible happens when no interstitial is ready or ads are removed.
    void ShowInterstitialAd();
    void ShowBanner();
    void HideBanner();
    void OnEarnedReward(std::function<void()> callback);
    // Runs the action if one is set, then clears it.
    static void InvokeOnce(std::function<void()>& action);

    // A placement's whole ask: the video, its reward, and the analytics "IAA" event of the
    // placement (sent whether a video showed or not; the tournament ticket sends none).
    void ShowRewardedAd(RewardedPlacement placement, std::function<void()> onEarned);
    // The interstitial of a moment and its "IAA" event (sent even when ads are removed).
    void ShowInterstitialAd(InterstitialPlacement placement);
    static bool OffersDoubleBlockVideo(int blockId) { return blockId < DoubleBlockVideoBelowId; }

    // The footer's free-coin video: a rewarded interstitial whose reward runs onEarned.
    using FooterVideo = std::function<void(std::function<void()> onEarned)>;
    // Once the game manager has built the playing scene: fills the footer's free-coin video slot
    // (when the scene has a footer) and shows the banner BANNER_DELAY seconds later (a routine of
    // the game manager, scene).
    void OnPlayingSceneStarted(engine::Component* scene, FooterVideo* footerVideo);
    static engine::Routine ShowBannerLater();

    // From the ad units, maybe on the network's thread. Only a reward does anything: it is
    // queued for the main thread.
    void OnAdClosed(KeshCore::BaseAdUnit*, bool) override {}
    void OnAdOpened(KeshCore::BaseAdUnit*) override {}
    void OnAdFailedToLoad(KeshCore::BaseAdUnit*) override {}
    void OnAdLoaded(KeshCore::BaseAdUnit*) override {}
    void OnUserEarnedReward(KeshCore::BaseAdUnit* sender) override;

private:
    // Taken on the main thread, where the controller is made: the engine is not for other threads.
    engine::MainThreadQueue& mainThread;
};

}  // namespace Vexbrook
