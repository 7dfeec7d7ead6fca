/*
 * Holds at most one loaded app-open ad and cycles it: LoadAd requests it, OnLoadAnswer stores it,
 * ShowAdIfAvailable shows it, and closing or a failed show leads to ReplaceAd, which requests the
 * next. Network callbacks only post tasks, so the fields need no lock.
 */
#include "game/ads/AppOpenAdManager.h"

#include <fmt/format.h>
#include "engine/core/Engine.h"
#include "game/app/KeshLog.h"
#include "game/app/KeshUtil.h"

namespace KeshCore {

// The callbacks below capture this: the manager lives as long as the engine context, and the
// network's thread stops with the context's scene objects, before its singletons go.
AppOpenAdManager::AppOpenAdManager()
    : network(services::AdNetwork::Instance()), mainThread(engine::Engine::Current().mainThread()) {}

AppOpenAdManager& AppOpenAdManager::Instance() {
    return engine::Engine::Current().Single<AppOpenAdManager>();
}

void AppOpenAdManager::OnMainThread(std::function<void()> fn) {
    mainThread.Post(std::move(fn));
}

void AppOpenAdManager::LoadAd(const std::string& unitId, ScreenOrientation screenOrientation) {
    // Kept for ReplaceAd, which repeats the request without a caller to supply them.
    adUnitId = unitId;
    orientation = screenOrientation;
    network.Load(services::AdFormat::AppOpen, adUnitId,
                 [this](std::shared_ptr<services::Ad> loaded, const services::AdError& error) {
                     OnMainThread([this, loaded, error] { OnLoadAnswer(loaded, error); });
                 });
}

void AppOpenAdManager::OnLoadAnswer(std::shared_ptr<services::Ad> loaded, const services::AdError& error) {
    if (!loaded) {
        KeshLog::LogDebug(fmt::format("Failed to load the ad. (reason: {0})", error.message));
        return;
    }
    ad = std::move(loaded);
}

void AppOpenAdManager::UpdateTime() {
    time = KeshUtil::CurrentSeconds();
}

bool AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd) return false;
    // With time at 1000, a call at 1060 is refused and one at 1061 passes. The value -1 skips the
    // test.
    if (time != -1 && KeshUtil::CurrentSeconds() - time < MIN_SECONDS_BETWEEN_ADS) return false;
    services::AdEvents events;
    // The flag rises only in a later frame; until then the time stamped below holds back a second
    // show.
    events.onOpened = [this] { OnMainThread([this] { isShowingAd = true; }); };
    events.onFailedToShow = [this](const services::AdError&) { OnMainThread([this] { ReplaceAd(); }); };
    events.onClosed = [this] {
        OnMainThread([this] {
            isShowingAd = false;
            ReplaceAd();
        });
    };
    ad->Show(std::move(events));
    UpdateTime();
    return true;
}

void AppOpenAdManager::ReplaceAd() {
    // Dropped before the new request, so IsAdAvailable stays false until the next ad arrives.
    ad.reset();
    LoadAd(adUnitId, orientation);
}

}  // namespace KeshCore
