/*
 * Owns the ad units and stands between the game and the ad network. InitializeAds starts the
 * network, and its answer comes back through the main thread's queue to CreateAllAds, which hands
 * each unit its receiver and its first request. The Show methods then ask the units for what has
 * been loaded, and those for banners, interstitials and app-open ads check the stored ad flag
 * first. Shutdown detaches the units at the end of the manager's life.
 */
#include "game/ads/AdServiceManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/store/PrefStore.h"
#include "game/ads/AdUnitConfig.h"
#include "game/app/KeshLog.h"

namespace KeshCore {
namespace {
engine::PrefStore& Prefs() {
    return engine::Engine::Current().Single<engine::PrefStore>();
}
}  // namespace

AdServiceManager* AdServiceManager::_instance = nullptr;

AdServiceManager::AdServiceManager()
    : bannerHelper(std::make_shared<BannerHelper>(this)),
      adaptiveBannerHelper(std::make_shared<AdaptiveBannerHelper>(this)),
      interstitialAdHelper(std::make_shared<InterstitialAdHelper>(this)),
      rewardedAdHelper(std::make_shared<RewardedAdHelper>(this)),
      rewardedInterstitialAdHelper(std::make_shared<RewardedInterstitialAdHelper>(this)) {}

AdServiceManager::~AdServiceManager() {
    Shutdown();
}

// With a manager already registered, the caller gets that one and not the component just added,
// which Awake discards. With none registered yet, the added component is returned.
AdServiceManager* AdServiceManager::AttachTo(engine::Node* applicationObject) {
    auto* added = applicationObject->AddComponent<AdServiceManager>();
    return _instance ? _instance : added;
}

void AdServiceManager::Awake() {
    if (_instance && _instance != this) {
        KeshLog::LogWarning("a second ad service manager was made; it goes, the first one stays");
        // The rejected manager still passes through OnDestroy and Shutdown, which touch its own
        // units only.
        engine::Destroy(this);
        return;
    }
    _instance = this;
}

void AdServiceManager::OnDestroy() {
    Shutdown();
}

// Runs from OnDestroy and again from the destructor, so Detach must bear being called twice on a
// unit.
void AdServiceManager::Shutdown() {
    for (BaseAdUnit* unit : std::initializer_list<BaseAdUnit*>{
             bannerHelper.get(), adaptiveBannerHelper.get(), interstitialAdHelper.get(),
             rewardedAdHelper.get(), rewardedInterstitialAdHelper.get()})
        unit->Detach();
    // A discarded second manager comes through here too; without the check it would clear the
    // pointer to the first.
    if (_instance == this) _instance = nullptr;
}

void AdServiceManager::InitializeAds(IAdCallback* callback) {
    KeshLog::LogInfo("ads: starting the ad network for the app " + AdUnitConfig::APP_ID());
    // The network says it is ready on its own thread; the ads are made on the main one, and not
    // at all once this manager has gone.
    engine::MainThreadQueue* queue = &engine::Engine::Current().mainThread();
    // The life token is tested in the posted task, on the main thread, before this is used. It
    // says nothing about callback, a plain pointer that must stay valid for as long as the units
    // may report to it.
    services::AdNetwork::Instance().Initialize([queue, life = hostToken(), this, callback] {
        queue->Post([life, this, callback] {
            if (!life.expired()) CreateAllAds(callback);
        });
    });
}

// The adaptive banner is not requested here; it exists only after a call to
// CreateAdaptiveBannerAd. The app-open ad takes no receiver.
void AdServiceManager::CreateAllAds(IAdCallback* callback) {
    CreateBannerAd(callback, AdSize::Banner(), AdPosition::Bottom, AdUnitConfig::BANNER());
    CreateInterstitialAd(callback, AdUnitConfig::INTERSTITIAL());
    CreateRewardedAd(callback, AdUnitConfig::REWARDED());
    CreateRewardedInterstitialAd(callback, AdUnitConfig::REWARDED_INTERSTITIAL());
    CreateAppOpenAd(AdUnitConfig::APP_OPEN_AD(), ScreenOrientation::Portrait);
}

void AdServiceManager::CreateBannerAd(IAdCallback* callback, AdSize adSize, AdPosition pos,
                                      const std::string& adUnitId) {
    // The receiver is set before the request, so that an early answer already finds it. The other
    // Create methods with a callback keep the same order.
    bannerHelper->setAdCallback(callback);
    bannerHelper->RequestBanner(adUnitId, adSize, pos, true);
    hasBannerAd = true;
}

void AdServiceManager::CreateAdaptiveBannerAd(IAdCallback* callback, AdPosition pos,
                                              const std::string& adUnitId) {
    adaptiveBannerHelper->setAdCallback(callback);
    adaptiveBannerHelper->RequestBanner(adUnitId, pos);
    hasAdaptiveBannerAd = true;
}

void AdServiceManager::CreateInterstitialAd(IAdCallback* callback, const std::string& adUnitId) {
    interstitialAdHelper->setAdCallback(callback);
    interstitialAdHelper->RequestInterstitial(adUnitId);
}

void AdServiceManager::CreateRewardedAd(IAdCallback* callback, const std::string& adUnitId) {
    rewardedAdHelper->setAdCallback(callback);
    rewardedAdHelper->RequestRewardedAd(adUnitId);
}

void AdServiceManager::CreateRewardedInterstitialAd(IAdCallback* callback, const std::string& adUnitId) {
    rewardedInterstitialAdHelper->setAdCallback(callback);
    rewardedInterstitialAdHelper->RequestRewardedInterstitialAd(adUnitId);
}

void AdServiceManager::CreateAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation) {
    AppOpenAdManager::Instance().LoadAd(adUnitId, orientation);
}

bool AdServiceManager::ShowInterstitialAd() {
    return !isAdOff() && interstitialAdHelper->ShowAd();
}

bool AdServiceManager::ShowBannerAd() {
    return !isAdOff() && bannerHelper->Show();
}

bool AdServiceManager::ShowAdaptiveBannerAd() {
    return !isAdOff() && adaptiveBannerHelper->Show();
}

bool AdServiceManager::ShowAppOpenAd() {
    // The counter keeps this ad from covering another full-screen one: with adCounter at 1 the
    // call returns false before the app-open manager is asked.
    if (isAdOff() || !HasNoAdShownCurrently()) return false;
    return AppOpenAdManager::Instance().ShowAdIfAvailable();
}

void AdServiceManager::OnApplicationPause(bool paused) {
    if (!paused) ShowAppOpenAd();
}

void AdServiceManager::DisableAd() {
    // Writes the flag only. The Show methods read it at each call, so it takes effect from the
    // next one, and a banner already on screen is not hidden by this.
    Prefs().SetInt(KEY_AD_ON, 0);
}

bool AdServiceManager::isAdOff() const {
    return Prefs().GetInt(KEY_AD_ON, 1) == 0;
}

}  // namespace KeshCore
