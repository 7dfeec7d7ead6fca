/*
 * Forwards the game's ad requests to the ad service and pays out the reward for a watched video. A
 * rewarded request registers this controller as the unit's receiver, shows the video and then
 * stores the reward callback. The reward event may arrive on another thread, so it only queues a
 * task, and the main thread later takes the stored callback and runs it. Each request looks the
 * service up anew and copes with its absence. Requests made with a placement also send an
 * analytics event.
 */
#include "game/ads/AdsController.h"

#include <fmt/format.h>
#include <utility>
#include "engine/core/Engine.h"
#include "game/ads/AdServiceManager.h"
#include "game/app/KeshLog.h"
#include "game/app/KeshUtil.h"
#include "game/data/AFTrackingEvents.h"

namespace Vexbrook {
namespace {
using KeshCore::AdServiceManager;
using E = AFTrackingEvents;

// The "sdk_ad_scene" of a placement; nullptr for none.
const char* SceneOf(RewardedPlacement placement) {
    switch (placement) {
        case RewardedPlacement::FreeCoinInHome:
            return E::AD_FREE_COIN_IN_HOME;
        // The pause and game-over popups count as the shop's free coins.
        case RewardedPlacement::FreeCoinInShop:
        case RewardedPlacement::FreeCoinInPause:
        case RewardedPlacement::FreeCoinInGameOver:
            return E::AD_FREE_COIN_IN_SHOP;
        case RewardedPlacement::Revive:
            return E::AD_REVIVE;
        case RewardedPlacement::HigherStartBlock:
            return E::AD_HIGHER_START_BLOCK;
        case RewardedPlacement::PreviewBlock:
            return E::AD_PREVIEW_BLOCK;
        case RewardedPlacement::DoubleBlock:
            return E::AD_DOUBLE_BLOCK;
        case RewardedPlacement::NewBlockMark:
            return E::AD_NEW_BLOCK;
        // Leaves the switch for the nullptr below, which makes ShowRewardedAd skip the analytics
        // event.
        case RewardedPlacement::TournamentTicket:
            break;
    }
    return nullptr;
}

// Callers must check for nullptr; `asked` only names the request in the warning.
AdServiceManager* Manager(const char* asked) {
    AdServiceManager* manager = AdServiceManager::Instance();
    if (!manager) KeshCore::KeshLog::LogWarning(fmt::format("{}: the ad service has not started", asked));
    return manager;
}
}  // namespace

AdsController::AdsController() : mainThread(engine::Engine::Current().mainThread()) {}

AdsController& AdsController::Instance() {
    return engine::Engine::Current().Single<AdsController>();
}

AdsController& AdsController::ShowRewardedAd() {
    ShowRewardedInterstitialAd();
    return *this;
}

void AdsController::ShowRewardedInterstitialAd() {
    AdServiceManager* manager = Manager("rewarded video");
    // The receiver is set before showing, so the events of this video reach this controller.
    if (manager) manager->SetRewardedInterstitialAdCallback(this);
    // A missing service and a refused show end in the same toast, so the player gets an answer
    // either way.
    if (!manager || !manager->ShowRewardedInterstitialAd())
        KeshCore::KeshUtil::ShowShortToast(NOT_READY_TOAST);
}

void AdsController::ShowInterstitialAd() {
    if (AdServiceManager* manager = Manager("interstitial")) {
        manager->SetInterstitialAdCallback(this);
        manager->ShowInterstitialAd();
    }
}

void AdsController::ShowBanner() {
    if (AdServiceManager* manager = Manager("banner")) manager->ShowBannerAd();
}

void AdsController::HideBanner() {
    if (AdServiceManager* manager = Manager("banner")) manager->HideBannerAd();
}

void AdsController::OnEarnedReward(std::function<void()> callback) {
    OnUserEarnedRewardAction = std::move(callback);
}

void AdsController::InvokeOnce(std::function<void()>& action) {
    // The slot is emptied before the call, so an action that stores a new reward while running
    // keeps it; clearing afterwards would wipe that one. A second event finds the slot empty and
    // runs nothing.
    auto run = std::exchange(action, nullptr);
    if (run) run();
}

void AdsController::ShowRewardedAd(RewardedPlacement placement, std::function<void()> onEarned) {
    ShowRewardedAd().OnEarnedReward(std::move(onEarned));
    if (const char* scene = SceneOf(placement)) E::Iaa(scene);
}

void AdsController::ShowInterstitialAd(InterstitialPlacement placement) {
    ShowInterstitialAd();
    E::Iaa(placement == InterstitialPlacement::NewGame ? E::AD_NEW_GAME : E::AD_CONTINUE_GAME);
}

void AdsController::OnUserEarnedReward(KeshCore::BaseAdUnit* sender) {
    // The sender is examined here, during the event, and is not captured by the queued task. A
    // null sender fails both casts and is ignored.
    const bool rewarded = dynamic_cast<KeshCore::RewardedAdHelper*>(sender) ||
                          dynamic_cast<KeshCore::RewardedInterstitialAdHelper*>(sender);
    if (!rewarded) return;
    KeshCore::KeshLog::LogInfo("UserEarnedReward");
    // The task touches the pending reward on the main thread only; the controller lives as long
    // as the context whose frames run it.
    mainThread.Post([this] { InvokeOnce(OnUserEarnedRewardAction); });
}

void AdsController::OnPlayingSceneStarted(engine::Component* scene, FooterVideo* footerVideo) {
    if (!scene) return KeshCore::KeshLog::LogWarning("ads: no game manager; no banner and no footer video");
    if (footerVideo) {
        *footerVideo = [](std::function<void()> onEarned) {
            // The controller is looked up when the video is asked for, so the stored function
            // captures nothing.
            AdsController& ads = Instance();
            ads.ShowRewardedInterstitialAd();
            ads.OnEarnedReward(std::move(onEarned));
        };
    }
    scene->StartRoutine(ShowBannerLater());
}

engine::Routine AdsController::ShowBannerLater() {
    // The service is looked up only after the wait, so one that starts during the delay is still
    // found.
    co_await engine::WaitSeconds(BANNER_DELAY);
    if (AdServiceManager* manager = Manager("banner")) manager->ShowBannerAd();
}

}  // namespace Vexbrook
