#pragma once
#include <functional>
#include <string>

namespace services {

enum class AdErrorCode {
    None,
    InvalidRequest,    // a load without an ad unit id
    NoFill,            // the network had no ad to serve
    AlreadyUsed,       // a full-screen ad shows once; a destroyed ad never
    AnotherAdShowing,  // one full-screen ad at a time
};

struct AdError {
    AdErrorCode code = AdErrorCode::None;
    std::string message;
};

// What a watcher of a rewarded format earns.
struct AdReward {
    std::string type;
    int amount = 0;
};

// The events of one full-screen show, raised on the ad network's thread, never on the main one.
// A show raises onOpened, then onEarnedReward (rewarded formats, once, when the countdown has
// run out), then onClosed when the player closes it; or onFailedToShow alone. Empty ones are
// skipped.
struct AdEvents {
    std::function<void()> onOpened;
    std::function<void(const AdReward&)> onEarnedReward;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToShow;
};

}  // namespace services
