#pragma once
#include <string>
#include "game/ads/FullScreenAdHelper.h"

namespace KeshCore {

// The interstitial unit: a full-screen ad between two moments of play, without reward.
class InterstitialAdHelper : public FullScreenAdHelper {
public:
    explicit InterstitialAdHelper(AdServiceManager* adMnger)
        : FullScreenAdHelper(adMnger, services::AdFormat::Interstitial) {}

    virtual void RequestInterstitial(const std::string& adUnitId) { RequestAd(adUnitId); }
};

}  // namespace KeshCore
