#pragma once
#include "game/ads/BannerHelper.h"

namespace KeshCore {

// A banner as wide as the screen, its height fitted to that width; the size is worked out
// again at every request, so a turned screen gets a banner that fits.
class AdaptiveBannerHelper : public BannerHelper {
public:
    using BannerHelper::BannerHelper;
    using BannerHelper::RequestBanner;

    void RequestBanner(bool isHide) override;
    // Hidden until shown, as every new banner.
    void RequestBanner(const std::string& adUnitId, AdPosition pos);

private:
    // The anchored adaptive size for the screen's width: the standard banner's proportions,
    // within the heights networks serve (50 to 90).
    static AdSize FullWidthSize();
};

}  // namespace KeshCore
