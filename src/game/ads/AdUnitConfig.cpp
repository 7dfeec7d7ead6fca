/*
 * Looks up each advertising identifier in the engine's settings at every call, keeping no copy, so
 * a changed setting is seen by the next caller. All the getters go through Identifier, which
 * guarantees a non-empty result as long as the test identifier it is given is not empty.
 */
#include "game/ads/AdUnitConfig.h"

#include <fmt/format.h>
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "game/app/KeshLog.h"

namespace KeshCore {
namespace {
// An empty identifier would make every load an invalid request.
std::string Identifier(const std::string& key, const std::string& testId) {
    // The default covers a missing key only; a key present with an empty value comes back empty
    // and takes the warning path below.
    const std::string id = engine::Engine::Current().Single<engine::Settings>().GetString(key, testId);
    if (!id.empty()) return id;
    KeshLog::LogWarning(fmt::format("setting {}: empty; using the test identifier \"{}\"", key, testId));
    return testId;
}
}  // namespace

std::string AdUnitConfig::APP_ID() {
    return Identifier("ads_app_id", "test-app");
}

std::string AdUnitConfig::BANNER() {
    return Identifier("ads_unit_banner", "test-banner");
}

std::string AdUnitConfig::INTERSTITIAL() {
    return Identifier("ads_unit_interstitial", "test-interstitial");
}

std::string AdUnitConfig::REWARDED() {
    return Identifier("ads_unit_rewarded", "test-rewarded");
}

std::string AdUnitConfig::REWARDED_INTERSTITIAL() {
    return Identifier("ads_unit_rewarded_interstitial", "test-rewarded-interstitial");
}

std::string AdUnitConfig::APP_OPEN_AD() {
    return Identifier("ads_unit_app_open", "test-app-open");
}

}  // namespace KeshCore
