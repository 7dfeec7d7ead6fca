/*
 * Serves the game's requests to the device by reading addresses from the engine's settings, with
 * built-in defaults, and handing them to the device service. ShareApp and RateApp both ask
 * StorePageUrl and open or share nothing when it is empty.
 */
#include "game/app/KeshUtil.h"

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "game/app/KeshLog.h"
#include "services/device/Device.h"

namespace KeshCore {
namespace {
constexpr const char* kDefaultStoreDetailsUrl = "https://play.google.com/store/apps/details?id=";
constexpr const char* kDefaultPackageName = "com.vexbrook.brickmoor";
constexpr const char* kDefaultPrivacyUrl = "https://brickmoor.example/privacy";

engine::Settings& Settings() {
    // Fetched at each call, so no reference to an earlier engine's settings is kept across a
    // relaunch.
    return engine::Engine::Current().Single<engine::Settings>();
}
}  // namespace

void KeshUtil::ShareApp(const std::string& shareSubject, const std::string& /*shareMessage*/) {
    const std::string url = StorePageUrl();
    if (url.empty()) return KeshLog::LogWarning("ShareApp: no store page address is set; nothing shared");
    services::Device::Instance().Share(shareSubject, url);
}

void KeshUtil::RateApp() {
    KeshLog::LogInfo("RateApp Clicked!");
    const std::string url = StorePageUrl();
    if (!url.empty()) services::Device::Instance().OpenUrl(url);
}

void KeshUtil::ShowToast(const std::string& msg, int type) {
    services::Device::Instance().ShowToast(
        msg, type > 0 ? services::ToastLength::Long : services::ToastLength::Short);
}

void KeshUtil::OpenPrivacyUrl(const std::string& url) {
    services::Device::Instance().OpenUrl(url);
}

std::string KeshUtil::StorePageUrl() {
    const std::string details = Settings().GetString(STORE_DETAILS_URL_SETTING, kDefaultStoreDetailsUrl);
    // The package name is joined on with no separator, so the address must end ready for it, as
    // the default does with "id=". An empty address gives an empty result, not a bare package
    // name, because the callers test for that.
    return details.empty() ? "" : details + Settings().GetString(PACKAGE_NAME_SETTING, kDefaultPackageName);
}

std::string KeshUtil::PrivacyUrl() {
    return Settings().GetString(PRIVACY_URL_SETTING, kDefaultPrivacyUrl);
}

int32_t KeshUtil::CurrentSeconds() {
    return int32_t(engine::Engine::Current().clock().NowUtc());
}

int64_t KeshUtil::CurrentTimeMillis() {
    // Scaled before the cast, so a fraction of a second is kept to the millisecond: 1.5 becomes
    // 1500.
    return int64_t(engine::Engine::Current().clock().NowUtcSeconds() * 1000);
}

}  // namespace KeshCore
