#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "services/ads/AdNetwork.h"

namespace engine {
class MainThreadQueue;
}

namespace KeshCore {

enum class ScreenOrientation { Portrait, Landscape };

// The app-open ad, shown when the player comes back to the game. It keeps a distance of
// MIN_SECONDS_BETWEEN_ADS from the last full-screen ad, and loads its next ad only after one
// was dismissed or failed to show. Main thread: the network's answers are handed over to it.
class AppOpenAdManager {
public:
    // 60 s after a full-screen ad is still too soon.
    static constexpr int32_t MIN_SECONDS_BETWEEN_ADS = 61;

    AppOpenAdManager();
    AppOpenAdManager(const AppOpenAdManager&) = delete;
    AppOpenAdManager& operator=(const AppOpenAdManager&) = delete;

    // The running context's manager, made on first use.
    static AppOpenAdManager& Instance();

    void LoadAd(const std::string& adUnitId, ScreenOrientation orientation);
    // False when no ad is held, one is on screen, or the last full-screen ad is too recent.
    bool ShowAdIfAvailable();
    // Stamps now as the moment of the last full-screen ad.
    void UpdateTime();
    bool IsAdAvailable() const { return ad != nullptr; }

    // Whole seconds since 1970-01-01 UTC of the last full-screen ad; -1 before the first.
    int32_t time = -1;

private:
    void OnLoadAnswer(std::shared_ptr<services::Ad> loaded, const services::AdError& error);
    // Lets the shown ad go and loads the next with the remembered identifier.
    void ReplaceAd();
    // Runs fn on the main thread during a later frame; for the network's callbacks.
    void OnMainThread(std::function<void()> fn);

    services::AdNetwork& network;
    engine::MainThreadQueue& mainThread;
    std::shared_ptr<services::Ad> ad;
    std::string adUnitId;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool isShowingAd = false;
};

}  // namespace KeshCore
