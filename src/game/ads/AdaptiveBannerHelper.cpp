/*
 * Recomputes a screen-wide size for each request and leaves the loading to BannerHelper.
 */
#include "game/ads/AdaptiveBannerHelper.h"

#include <algorithm>
#include "engine/core/Engine.h"

namespace KeshCore {

void AdaptiveBannerHelper::RequestBanner(bool isHide) {
    std::lock_guard lock(stateLock);
    RequestBanner(adUnitId, FullWidthSize(), mAdPosition, isHide);
}

void AdaptiveBannerHelper::RequestBanner(const std::string& unitId, AdPosition pos) {
    RequestBanner(unitId, FullWidthSize(), pos, true);
}

AdSize AdaptiveBannerHelper::FullWidthSize() {
    const int width = int(engine::Engine::Current().screenSize().x);
    const AdSize standard = AdSize::Banner();
    // Multiplying before dividing matters: these are integers, and height / width alone would be 0
    // for a banner wider than tall.
    return {width, std::clamp(width * standard.height / standard.width, 50, 90)};
}

}  // namespace KeshCore
