#pragma once

namespace KeshCore {

class BaseAdUnit;

// Receives the events of an ad unit. sender is the unit that raised the event, so a receiver
// tells the formats apart by its class. Calls may come on the ad network's thread: a receiver
// that touches game state hands over to the main thread itself.
class IAdCallback {
public:
    virtual ~IAdCallback() = default;
    // The units always pass false: the reward comes on its own through OnUserEarnedReward.
    virtual void OnAdClosed(BaseAdUnit* sender, bool UserEarnedReward) = 0;
    virtual void OnAdOpened(BaseAdUnit* sender) = 0;
    virtual void OnAdFailedToLoad(BaseAdUnit* sender) = 0;
    virtual void OnAdLoaded(BaseAdUnit* sender) = 0;
    virtual void OnUserEarnedReward(BaseAdUnit* sender) = 0;
};

}  // namespace KeshCore
