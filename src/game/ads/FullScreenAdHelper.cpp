/*
 * Runs the cycle of load, show and reload for one full-screen ad. RequestAd starts a load,
 * OnLoadAnswer stores the ad, ShowAd puts it on screen with the callbacks from ShowEvents, and a
 * close requests the next one with the stored identifier. ShowAd raises the manager's count, and a
 * close or a refused show lowers it again.
 */
#include "game/ads/FullScreenAdHelper.h"

#include <fmt/format.h>
#include "game/ads/AdServiceManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/IAdCallback.h"
#include "game/app/KeshLog.h"

namespace KeshCore {

FullScreenAdHelper::FullScreenAdHelper(AdServiceManager* adMnger, services::AdFormat format)
    : BaseAdUnit(adMnger), format(format) {}

void FullScreenAdHelper::RequestAd(const std::string& unitId) {
    std::lock_guard lock(stateLock);
    adUnitId = unitId;
    if (IsAdRequesting()) return;
    ReleaseAd();
    // Set before Load, so that an answer arriving at once is not overwritten by the requesting
    // state.
    SetAdState(AdState::AD_REQUESTING);
    network.Load(format, adUnitId, Guard(&FullScreenAdHelper::OnLoadAnswer));
}

void FullScreenAdHelper::OnLoadAnswer(std::shared_ptr<services::Ad> loaded, const services::AdError& error) {
    if (!loaded) {
        KeshLog::LogDebug(fmt::format("{} ad failed to load: {}", services::ToString(format), error.message));
        return HandleOnAdFailedToLoad(error);
    }
    ad = std::move(loaded);
    HandleOnAdLoaded();
}

bool FullScreenAdHelper::ShowAd() {
    std::lock_guard lock(stateLock);
    if (!ad || !ad->IsReady()) {
        RequestAd(adUnitId);
        return false;
    }
    ad->Show(ShowEvents());
    adMnger->AdIncrement();
    return true;
}

services::AdEvents FullScreenAdHelper::ShowEvents() {
    services::AdEvents events;
    events.onOpened = Guard(&FullScreenAdHelper::HandleOnAdOpened);
    // The close is posted to the main-thread queue while the other events run directly, so the
    // state turns to AD_CLOSED only when a later frame handles it.
    events.onClosed = GuardOnMainThread(&FullScreenAdHelper::HandleOnAdClosed);
    events.onFailedToShow = Guard(&FullScreenAdHelper::HandleOnAdFailedToShow);
    if (services::PaysReward(format))
        events.onEarnedReward = [earned = Guard(&FullScreenAdHelper::HandleUserEarnedReward)](
                                    const services::AdReward&) { earned(); };
    return events;
}

void FullScreenAdHelper::HandleOnAdClosed() {
    AppOpenAdManager::Instance().UpdateTime();
    adMnger->AdDecrement();
    BaseAdUnit::HandleOnAdClosed();
    // Comes last because it moves the state on to AD_REQUESTING: the receiver has by then been
    // told of the close while the state still said closed.
    RequestAd(adUnitId);
}

// The network refused the show (another ad is on screen, or this one was used): it never went
// on screen, so it leaves the count, and an ad that can no longer show is replaced.
void FullScreenAdHelper::HandleOnAdFailedToShow(const services::AdError& error) {
    KeshLog::LogWarning(fmt::format("{} ad failed to show: {}", services::ToString(format), error.message));
    adMnger->AdDecrement();
    if (!ad || !ad->IsReady()) RequestAd(adUnitId);
}

void FullScreenAdHelper::HandleUserEarnedReward() {
    Notify([this](IAdCallback& c) { c.OnUserEarnedReward(this); });
}

void FullScreenAdHelper::ReleaseAd() {
    if (ad) ad->Destroy();
    ad.reset();
}

}  // namespace KeshCore
