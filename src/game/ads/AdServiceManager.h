#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include "engine/core/Component.h"
#include "game/ads/AdaptiveBannerHelper.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/BannerHelper.h"
#include "game/ads/InterstitialAdHelper.h"
#include "game/ads/RewardedAdHelper.h"
#include "game/ads/RewardedInterstitialAdHelper.h"

namespace engine {
class Node;
}

namespace KeshCore {

class IAdCallback;

// The ad layer: the five ad units and the app-open ad, on the application object that survives
// scene changes. It refuses banners, interstitials and app-open ads once the player has removed
// ads (the stored flag KEY_AD_ON at 0), never rewarded videos, and keeps an app-open ad off the
// screen while another full-screen ad shows. The first one made is the only one.
class AdServiceManager : public engine::Component {
public:
    static constexpr float RETRY_LOAD_BANNER_TIME = 30;
    // Stored 0 once ads are removed; missing, or any other value, means ads are on.
    static constexpr const char* KEY_AD_ON = "com.keshcore.AD";

    AdServiceManager();
    ~AdServiceManager() override;

    // The manager of the running context, or nullptr before start-up made one.
    static AdServiceManager* Instance() { return _instance; }

    // Start-up, in two steps. First the manager joins the application object (which the caller
    // keeps alive across scene changes); then InitializeAds starts the ad network and, once the
    // network is ready, creates on the main thread the banner (hidden, at the bottom), the
    // interstitial, the rewarded and the rewarded interstitial ads with `callback` as their
    // receiver, and the app-open ad, with the identifiers of AdUnitConfig. Not awaited.
    static AdServiceManager* AttachTo(engine::Node* applicationObject);
    void InitializeAds(IAdCallback* callback);

    void CreateBannerAd(IAdCallback* callback, AdSize adSize, AdPosition pos, const std::string& adUnitId);
    void CreateAdaptiveBannerAd(IAdCallback* callback, AdPosition pos, const std::string& adUnitId);
    void CreateInterstitialAd(IAdCallback* callback, const std::string& adUnitId);
    void CreateRewardedAd(IAdCallback* callback, const std::string& adUnitId);
    void CreateRewardedInterstitialAd(IAdCallback* callback, const std::string& adUnitId);
    void CreateAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation);

    void SetInterstitialAdCallback(IAdCallback* callback) { interstitialAdHelper->setAdCallback(callback); }
    void SetRewardedAdCallback(IAdCallback* callback) { rewardedAdHelper->setAdCallback(callback); }
    void SetRewardedInterstitialAdCallback(IAdCallback* callback) {
        rewardedInterstitialAdHelper->setAdCallback(callback);
    }

    bool ShowInterstitialAd();
    bool ShowRewardedAd() { return rewardedAdHelper->ShowAd(); }
    bool ShowRewardedInterstitialAd() { return rewardedInterstitialAdHelper->ShowAd(); }
    bool ShowBannerAd();
    void HideBannerAd() { bannerHelper->Hide(true); }
    bool ShowAdaptiveBannerAd();
    void HideAdaptiveBannerAd() { adaptiveBannerHelper->Hide(true); }
    bool ShowAppOpenAd();

    static void DisableAd();
    bool isAdOff() const;

    // The count of full-screen ads on screen (shown and not yet closed). Any thread.
    int32_t AdIncrement() { return ++adCounter; }
    int32_t AdDecrement() { return --adCounter; }
    int32_t AdCounter() const { return adCounter; }
    bool HasNoAdShownCurrently() const { return adCounter == 0; }

    // Built with the manager, for its whole life.
    const std::shared_ptr<BannerHelper> bannerHelper;
    const std::shared_ptr<AdaptiveBannerHelper> adaptiveBannerHelper;
    const std::shared_ptr<InterstitialAdHelper> interstitialAdHelper;
    const std::shared_ptr<RewardedAdHelper> rewardedAdHelper;
    const std::shared_ptr<RewardedInterstitialAdHelper> rewardedInterstitialAdHelper;
    bool hasBannerAd = false;
    bool hasAdaptiveBannerAd = false;

    void Awake() override;
    void OnDestroy() override;
    // Coming back to the game may show the app-open ad.
    void OnApplicationPause(bool paused) override;

private:
    void CreateAllAds(IAdCallback* callback);

    // Lets the units go, so that no event still on its way reaches the manager or a receiver.
    void Shutdown();

    static AdServiceManager* _instance;
    std::atomic<int32_t> adCounter{0};
};

}  // namespace KeshCore
