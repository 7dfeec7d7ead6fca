#pragma once
#include <memory>
#include <string>
#include "engine/routine/Routine.h"
#include "game/ads/BaseAdUnit.h"

namespace KeshCore {

// A banner's size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    // The standard banner.
    static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

// The banner unit. A new banner is loaded hidden, so it appears only once Show is called; a
// failed load is tried again every RETRY_LOAD_BANNER_TIME seconds, without end.
class BannerHelper : public BaseAdUnit {
public:
    using BaseAdUnit::BaseAdUnit;

    // Asks again with the identifier, size and position of the last request.
    virtual void RequestBanner(bool isHide);
    // Nothing while a load is on its way; otherwise the old banner goes and a new one loads.
    virtual void RequestBanner(const std::string& adUnitId, AdSize adSize, AdPosition pos, bool isHide);
    void HandleOnAdFailedToLoad(const services::AdError& error) override;
    // A routine of the manager: waits, then asks again without hiding.
    engine::Routine TryToLoadAdAfterTime(float delay);
    // Takes the banner off screen when it shows or when forced; it stays loaded.
    void Hide(bool forceHide);
    // False when no banner is loaded; otherwise puts it on screen.
    bool Show();

protected:
    void ReleaseAd() override;

    std::shared_ptr<services::Ad> bannerView;
    std::string adUnitId;
    AdSize adSize;
    AdPosition mAdPosition = AdPosition::Bottom;

private:
    void OnBannerAnswer(std::shared_ptr<services::Ad> ad, const services::AdError& error);
    void StartRetry();

    // Whether the banner on its way stays off screen once loaded.
    bool hideOnLoad = true;
};

}  // namespace KeshCore
