#pragma once
#include <string>
#include "game/ads/FullScreenAdHelper.h"

namespace KeshCore {

// The rewarded video unit: watched to its end, it tells its receiver OnUserEarnedReward.
class RewardedAdHelper : public FullScreenAdHelper {
public:
    explicit RewardedAdHelper(AdServiceManager* adMnger)
        : FullScreenAdHelper(adMnger, services::AdFormat::Rewarded) {}

    virtual void RequestRewardedAd(const std::string& adUnitId) { RequestAd(adUnitId); }
};

}  // namespace KeshCore
