/*
 * Brings up two services from component callbacks: Awake handles the social login and Start the
 * crash reporting, whose key comes from ServiceKey. The two steps share no state.
 */
#include "game/data/ServicesBootstrap.h"

#include <algorithm>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "services/crash/CrashReporting.h"
#include "services/crash/SocialLogin.h"

namespace Vexbrook {
namespace {
// Explicit ranges keep the test independent of the locale, unlike isupper or isdigit on wider
// character sets.
bool IsServiceKey(const std::string& key) {
    return key.size() == 20 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}
}  // namespace

void ServicesBootstrap::Awake() {
    auto& login = services::SocialLogin::Instance();
    // An already initialized login is only activated, so a second component of this kind does not
    // initialize it again.
    if (login.IsInitialized()) {
        login.ActivateApp();
        return;
    }
    // The callback captures nothing, so it does not depend on this component still existing when
    // it runs. A failed initialization skips activation.
    login.Init([](bool ok) {
        if (ok) services::SocialLogin::Instance().ActivateApp();
    });
}

void ServicesBootstrap::Start() {
    services::CrashReportingOptions options;
    options.crashReporting = true;
    options.logLevel = services::CrashReportingOptions::LogLevel::Verbose;
    options.inAppMessaging = true;
    options.performanceMetrics = true;
    // The options are filled completely before Start receives them.
    options.apiKey = ServiceKey();
    services::CrashReporting::Instance().Start(options);
}

std::string ServicesBootstrap::ServiceKey() {
    std::string key = engine::Engine::Current().Single<engine::Settings>().GetSecret(SERVICE_KEY_SETTING,
                                                                                     DEFAULT_SERVICE_KEY);
    if (IsServiceKey(key)) return key;
    engine::Log::Warningf("setting {} is not 20 upper-case letters and digits; using the built-in key",
                          SERVICE_KEY_SETTING);
    return DEFAULT_SERVICE_KEY;
}

BRICKMOOR_REGISTER_COMPONENT(ServicesBootstrap);

}  // namespace Vexbrook
