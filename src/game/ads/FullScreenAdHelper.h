#pragma once
#include <memory>
#include <string>
#include "game/ads/BaseAdUnit.h"

namespace KeshCore {

// What the interstitial, rewarded and rewarded interstitial units share: one ad of their
// format at a time, shown only when loaded, the next one asked for as soon as it closes, and
// the manager's count of full-screen ads on screen kept up to date.
class FullScreenAdHelper : public BaseAdUnit {
public:
    FullScreenAdHelper(AdServiceManager* adMnger, services::AdFormat format);

    // False, and a new load, when no ad is ready; otherwise it goes on screen.
    bool ShowAd();
    // Runs on the main thread (it stamps the app-open ad's clock).
    void HandleOnAdClosed() override;

protected:
    // The identifier is kept even while a load is on its way; the next request uses it.
    void RequestAd(const std::string& unitId);
    void ReleaseAd() override;
    // Rewarded formats only.
    void HandleUserEarnedReward();

private:
    void OnLoadAnswer(std::shared_ptr<services::Ad> loaded, const services::AdError& error);
    void HandleOnAdFailedToShow(const services::AdError& error);
    services::AdEvents ShowEvents();

    const services::AdFormat format;
    std::shared_ptr<services::Ad> ad;
    std::string adUnitId;
};

}  // namespace KeshCore
