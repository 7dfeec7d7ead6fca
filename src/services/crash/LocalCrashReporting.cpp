/*
 * Binds the reporting interface to the one local service the engine keeps, and starts that service
 * at most once. Start logs the options in words and, with crash reporting on, points CrashHandler
 * at the crashes folder.
 */
#include "services/crash/LocalCrashReporting.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/crash/CrashHandler.h"

namespace services {
namespace {
const char* LevelName(CrashReportingOptions::LogLevel level) {
    using L = CrashReportingOptions::LogLevel;
    switch (level) {
        case L::None:
            return "none";
        case L::Error:
            return "error";
        case L::Warning:
            return "warning";
        case L::Info:
            return "info";
        case L::Debug:
            return "debug";
        case L::Verbose:
            return "verbose";
    }
    // There is no default case, so a compiler that checks enum switches can name a level added
    // without a word.
    return "?";
}
const char* OnOff(bool on) {
    return on ? "on" : "off";
}
}  // namespace

CrashReporting& CrashReporting::Instance() {
    return engine::Engine::Current().Single<LocalCrashReporting>();
}

void LocalCrashReporting::Start(const CrashReportingOptions& options) {
    // A second Start is ignored even if its options differ.
    if (started_) return;
    started_ = true;
    engine::Log::Infof(
        "usage analytics started: crash reporting {}, log level {}, in-app messaging {}, performance metrics "
        "{}",
        OnOff(options.crashReporting), LevelName(options.logLevel), OnOff(options.inAppMessaging),
        OnOff(options.performanceMetrics));
    if (options.crashReporting) CrashHandler::Install(engine::Engine::Current().config().dataDir / "crashes");
}

}  // namespace services
