#pragma once
#include <optional>
#include <string_view>
#include <utility>
#include "services/device/EnumNames.h"

namespace services {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// The names used in logs and by the automation driver.
inline constexpr std::pair<AdFormat, const char*> kAdFormatNames[] = {
    {AdFormat::Banner, "banner"},     {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"}, {AdFormat::RewardedInterstitial, "rewarded_interstitial"},
    {AdFormat::AppOpen, "app_open"},
};

inline const char* ToString(AdFormat format) {
    return NameOf(kAdFormatNames, format);
}

// Formats whose watcher earns a reward.
inline bool PaysReward(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace services
