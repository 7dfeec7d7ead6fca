#pragma once
#include "game/ads/IAdCallback.h"

namespace Vexbrook {

// The application's receiver of ad events until the placement policy installs its own: it
// ignores them all.
class AdHandler : public KeshCore::IAdCallback {
public:
    void OnAdClosed(KeshCore::BaseAdUnit*, bool) override {}
    void OnAdOpened(KeshCore::BaseAdUnit*) override {}
    void OnAdFailedToLoad(KeshCore::BaseAdUnit*) override {}
    void OnAdLoaded(KeshCore::BaseAdUnit*) override {}
    void OnUserEarnedReward(KeshCore::BaseAdUnit*) override {}
};

}  // namespace Vexbrook
