#include "game/ads/BannerHelper.h"

#include "game/ads/AdServiceManager.h"
#include "game/app/KeshLog.h"

namespace KeshCore {

void BannerHelper::RequestBanner(bool isHide) {
    std::lock_guard lock(stateLock);
    RequestBanner(adUnitId, adSize, mAdPosition, isHide);
}

void BannerHelper::RequestBanner(const std::string& unitId, AdSize size, AdPosition pos, bool isHide) {
    std::lock_guard lock(stateLock);
    if (IsAdRequesting()) return;
    ReleaseAd();
    adUnitId = unitId;
    adSize = size;
    mAdPosition = pos;
    hideOnLoad = isHide;
    SetAdState(AdState::AD_REQUESTING);
    network.Load(services::AdFormat::Banner, adUnitId, Guard(&BannerHelper::OnBannerAnswer));
}

void BannerHelper::OnBannerAnswer(std::shared_ptr<services::Ad> ad, const services::AdError& error) {
    if (!ad) return HandleOnAdFailedToLoad(error);
    bannerView = std::move(ad);
    // A banner view shows as soon as it loads unless it was hidden at creation.
    if (!hideOnLoad) bannerView->Show({});
    HandleOnAdLoaded();
}

void BannerHelper::HandleOnAdFailedToLoad(const services::AdError& error) {
    KeshLog::LogDebug("banner failed to load: " + error.message);
    BaseAdUnit::HandleOnAdFailedToLoad(error);
    // Routines belong to the main thread, and this runs on the network's.
    const auto retry = GuardOnMainThread(&BannerHelper::StartRetry);
    retry();
}

void BannerHelper::StartRetry() {
    adMnger->StartRoutine(TryToLoadAdAfterTime(AdServiceManager::RETRY_LOAD_BANNER_TIME));
}

engine::Routine BannerHelper::TryToLoadAdAfterTime(float delay) {
    co_await engine::WaitSeconds(delay);
    // Shown on load, unless the player has removed ads in the meantime.
    const bool adsOff = adMnger && adMnger->isAdOff();
    RequestBanner(adsOff);
}

void BannerHelper::Hide(bool forceHide) {
    std::lock_guard lock(stateLock);
    if (!IsAdShowing() && !forceHide) return;
    // A banner still on its way stays off screen too.
    hideOnLoad = true;
    if (!bannerView) return;
    bannerView->Hide();
    SetAdState(AdState::AD_HIDDEN);
}

bool BannerHelper::Show() {
    std::lock_guard lock(stateLock);
    if (!bannerView || !IsAdLoaded()) return false;
    bannerView->Show({});
    return true;
}

void BannerHelper::ReleaseAd() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

}  // namespace KeshCore
