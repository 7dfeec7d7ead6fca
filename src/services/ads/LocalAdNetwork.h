#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include "services/ads/AdNetwork.h"
#include "services/device/MainThreadHop.h"
#include "services/device/ServiceThread.h"

namespace engine {
class Node;
}

namespace services {

class AdOverlay;
class LocalAd;
class StandInStage;

// The stand-in ad network. Initialisation answers on the next frame; a load answers after
// `ads_load_delay` seconds (0.5 unless set) of unscaled time and fills the share `ads_fill` of
// the loads (0 to 1, evenly spread; 1 unless set), failing the others with "No fill". Full-screen
// ads are an AdOverlay the player watches and closes; one is on screen at a time. The banner has
// a strip of its own below the game's picture while shown (the engine's strip), so it never
// covers the game. Every callback comes from the network's
// thread.
class LocalAdNetwork : public AdNetwork {
public:
    static constexpr double kDefaultLoadDelay = 0.5;
    static constexpr const char* kRewardType = "Reward";
    static constexpr int kRewardAmount = 1;

    LocalAdNetwork() = default;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void SetRequestConfiguration(RequestConfiguration configuration) override;
    RequestConfiguration requestConfiguration() const override;
    // Kept for the record: a desktop has no such thing.
    void SetIOSAppPauseOnBackground(bool pause) override { iosAppPause_ = pause; }
    bool iosAppPauseOnBackground() const { return iosAppPause_; }
    void Initialize(InitCallback done) override;
    bool initialized() const override { return initialized_; }
    void Load(AdFormat format, const std::string& unitId, LoadCallback done) override;

    // Used by LocalAd.
    void Present(std::shared_ptr<LocalAd> ad, AdEvents events);
    void HideBanner(std::shared_ptr<LocalAd> ad);

    // The stand-in's own controls, for the automation driver and tests (main thread).
    // Every load fills (on) or none does (off), whatever `ads_fill` says.
    void SetFill(bool on) { fillOverride_ = on ? 1.0 : 0.0; }
    // The format of the full-screen ad on screen.
    std::optional<AdFormat> shownFormat() const;
    bool bannerShown() const { return bannerNode_ != nullptr; }
    // Completes the full-screen ad on screen with its reward, then closes it; false when none.
    bool FinishShown();
    // Closes it now, without a reward; false when none.
    bool CloseShown();
    // An answer is on its way.
    bool busy() const;
    const ServiceThread& thread() const { return thread_; }

private:
    void StartLoad(AdFormat format, const std::string& unitId, LoadCallback done);
    void AnswerLoad(AdFormat format, const std::string& unitId, const LoadCallback& done);
    bool NextLoadFills();
    double FillRate() const;
    double LoadDelay() const;
    void PresentFullScreen(const std::shared_ptr<LocalAd>& ad, const AdEvents& events);
    void ShowBanner(std::shared_ptr<LocalAd> ad);
    // The engine's strip below the picture: the banner's height, or none without a banner.
    static void ReserveStrip(engine::Node* banner);
    void FailToShow(const AdEvents& events, AdErrorCode code, const char* message);
    // The stage, with this network's teardown hook set.
    StandInStage* Stage();

    MainThreadHop hop_;
    mutable std::mutex configurationMutex_;
    RequestConfiguration configuration_;
    std::atomic<bool> iosAppPause_{false};
    std::atomic<bool> initialized_{false};
    std::optional<double> fillOverride_;
    // Loads fill while the credit reaches 1; each load adds the fill rate.
    double fillCredit_ = 0.5;
    AdOverlay* overlay_ = nullptr;
    std::shared_ptr<LocalAd> banner_;
    engine::Node* bannerNode_ = nullptr;
    // Last, so the thread stops before anything its tasks use goes.
    ServiceThread thread_;
};

}  // namespace services
