#pragma once
#include <string>
#include "game/ads/FullScreenAdHelper.h"

namespace KeshCore {

// The rewarded interstitial unit, which serves every rewarded video of the game. Its receiver
// hears only of closes and rewards: loads, failed loads and presents only move its state, and
// a failed load waits for the next show to ask again.
class RewardedInterstitialAdHelper : public FullScreenAdHelper {
public:
    explicit RewardedInterstitialAdHelper(AdServiceManager* adMnger)
        : FullScreenAdHelper(adMnger, services::AdFormat::RewardedInterstitial) {}

    virtual void RequestRewardedInterstitialAd(const std::string& adUnitId) { RequestAd(adUnitId); }

    void HandleOnAdLoaded() override { SetAdState(AdState::AD_LOADED); }
    void HandleOnAdFailedToLoad(const services::AdError&) override { SetAdState(AdState::AD_FAILED); }
    void HandleOnAdOpened() override { SetAdState(AdState::AD_SHOWING); }
};

}  // namespace KeshCore
