#pragma once
#include <string>

namespace KeshCore {

// The ad network's identifiers of the app and of its ad units: deployment settings ("ads_app_id",
// "ads_unit_banner", "ads_unit_interstitial", "ads_unit_rewarded",
// "ads_unit_rewarded_interstitial", "ads_unit_app_open"), with test identifiers as defaults.
// Main thread.
class AdUnitConfig {
public:
    static std::string APP_ID();
    static std::string BANNER();
    static std::string INTERSTITIAL();
    static std::string REWARDED();
    static std::string REWARDED_INTERSTITIAL();
    static std::string APP_OPEN_AD();
};

}  // namespace KeshCore
