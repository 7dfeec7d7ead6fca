#pragma once
#include <cstdint>
#include <string>

namespace KeshCore {

// What the game asks of the device outside the engine: toasts, sharing the store link, the
// store page for a rating, web pages. On this desktop platform toasts are drawn over the game
// (and logged as "ShowToast: <message>"), sharing puts the store page address on the clipboard,
// and pages open in the system's browser (never in a headless run). Main thread.
//
// The store page address is the setting "store_details_url" followed by "package_name"; an
// empty "store_details_url" leaves the game without one. The privacy page is "privacy_url".
class KeshUtil {
public:
    static constexpr const char* STORE_DETAILS_URL_SETTING = "store_details_url";
    static constexpr const char* PACKAGE_NAME_SETTING = "package_name";
    static constexpr const char* PRIVACY_URL_SETTING = "privacy_url";

    // shareMessage is not shared: the text is always the store page address.
    static void ShareApp(const std::string& shareSubject, const std::string& shareMessage);
    // Logs "RateApp Clicked!" and opens the store page, when there is one.
    static void RateApp();
    static void ShowShortToast(const std::string& msg) { ShowToast(msg, 0); }
    static void ShowLongToast(const std::string& msg) { ShowToast(msg, 1); }
    // Short for type 0 or less, long above.
    static void ShowToast(const std::string& msg, int type);
    static void OpenPrivacyUrl(const std::string& url);

    static std::string StorePageUrl();
    static std::string PrivacyUrl();

    // On the device clock, since 1970-01-01 00:00 UTC.
    static int32_t CurrentSeconds();
    static int64_t CurrentTimeMillis();
};

}  // namespace KeshCore
