/*
 * Runs a full-screen test ad from opening to close. Open puts the overlay on the stage and Setup
 * starts the clock; the opener sets the two callbacks afterwards, which loses nothing because
 * Setup raises neither. Update then ends the countdown once its time is up and refreshes the text.
 * The flags countdownDone_ and closed_ make the reward and the close happen at most once, whether
 * they come from the clock, the button or Finish.
 */
#include "services/ads/AdOverlay.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/device/StandInStage.h"

namespace services {
namespace {
// A countdown within this of its end has ended: frame times add up in steps of 1/60 s.
constexpr double kTimeSlack = 1e-9;

const char* DisplayName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded video";
        case AdFormat::RewardedInterstitial:
            return "Rewarded interstitial";
        case AdFormat::AppOpen:
            return "App open";
    }
    // Reached only by a value outside the enum, as every format returns above.
    return "";
}

double Now() {
    // Unscaled time keeps the countdown running when the game slows or stops its own time.
    return engine::Engine::Current().time().unscaledTime;
}

void SetText(engine::Node* root, const char* name, const std::string& text) {
    if (auto* t = engine::FindChild<engine::Text>(root, name)) t->text = text;
}
}  // namespace

AdOverlay* AdOverlay::Open(StandInStage& stage, AdFormat format, const std::string& unitId) {
    auto* overlay = stage.Open("Services/AdOverlay", "AdOverlay")->AddComponent<AdOverlay>();
    overlay->Setup(format, unitId);
    return overlay;
}

void AdOverlay::Setup(AdFormat format, const std::string& unitId) {
    format_ = format;
    seconds_ = PaysReward(format) ? kRewardedSeconds : kOtherSeconds;
    // Must be set before ShowCountdown below, which works out the remaining time from it.
    shownAt_ = Now();
    SetText(node(), "txtAdFormat", DisplayName(format));
    SetText(node(), "txtAdUnit", unitId);
    txtCountdown_ = engine::FindChild<engine::Text>(node(), "txtAdCountdown");
    if (auto* close = engine::FindChild<engine::Button>(node(), "btnAdClose"))
        close->onClick.AddListener([this] { Close(); });
    ShowCountdown();
}

double AdOverlay::RemainingSeconds() const {
    return seconds_ - (Now() - shownAt_);
}

void AdOverlay::Update() {
    if (!countdownDone_ && RemainingSeconds() <= kTimeSlack) CompleteCountdown();
    ShowCountdown();
}

void AdOverlay::CompleteCountdown() {
    if (countdownDone_) return;
    // Set before the callback, so a call that comes back here from within it cannot pay a second
    // time.
    countdownDone_ = true;
    if (PaysReward(format_) && onRewardEarned) onRewardEarned();
}

void AdOverlay::ShowCountdown() {
    if (!txtCountdown_) return;
    const bool rewarded = PaysReward(format_);
    if (countdownDone_) {
        txtCountdown_->text = rewarded ? "Reward earned" : "Ad finished";
        return;
    }
    // Rounds up, so 4.2 s left reads as 5. The slack absorbs summing errors: 3.0000000005 s left
    // reads as 3, not 4.
    const int seconds = std::max(1, int(std::ceil(RemainingSeconds() - kTimeSlack)));
    txtCountdown_->text =
        rewarded ? fmt::format("Reward in {} s", seconds) : fmt::format("Ad ends in {} s", seconds);
}

void AdOverlay::Finish() {
    // The countdown goes first so that the reward is raised before the close, the order AdEvents
    // promises.
    CompleteCountdown();
    Close();
}

void AdOverlay::Close() {
    if (closed_) return;
    // Set first, so a second press or a later Finish does not raise onClosed again.
    closed_ = true;
    engine::Destroy(node());
    if (onClosed) onClosed();
}

}  // namespace services
