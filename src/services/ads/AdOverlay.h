#pragma once
#include <functional>
#include <string>
#include "engine/core/Component.h"
#include "services/ads/AdFormat.h"

namespace engine {
class Text;
}

namespace services {

class StandInStage;

// A full-screen test ad over the game: a dark backdrop, "Test ad", the format, a countdown
// (rewarded formats 5 s, others 3 s, unscaled time from the show) and a close button "X"
// ("btnAdClose") the player may press at any time. A rewarded format earns its reward when the
// countdown runs out, at most once; closing earlier pays nothing. The ad stays until closed.
class AdOverlay : public engine::Component {
public:
    static constexpr double kRewardedSeconds = 5;
    static constexpr double kOtherSeconds = 3;

    // An overlay for a format on the stage.
    static AdOverlay* Open(StandInStage& stage, AdFormat format, const std::string& unitId);

    std::function<void()> onRewardEarned;
    std::function<void()> onClosed;

    AdFormat format() const { return format_; }
    bool countdownDone() const { return countdownDone_; }
    // The countdown runs out at once (with its reward), then the ad closes.
    void Finish();
    void Close();

    void Update() override;

private:
    void Setup(AdFormat format, const std::string& unitId);
    double RemainingSeconds() const;
    void CompleteCountdown();
    void ShowCountdown();

    AdFormat format_ = AdFormat::Interstitial;
    double shownAt_ = 0;
    double seconds_ = kOtherSeconds;
    bool countdownDone_ = false;
    bool closed_ = false;
    engine::Text* txtCountdown_ = nullptr;
};

}  // namespace services
