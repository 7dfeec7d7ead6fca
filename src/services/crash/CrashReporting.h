#pragma once
#include <string>

namespace services {

// How the usage-analytics and crash-reporting service is started.
struct CrashReportingOptions {
    enum class LogLevel { None, Error, Warning, Info, Debug, Verbose };
    bool crashReporting = false;
    LogLevel logLevel = LogLevel::None;
    bool inAppMessaging = false;
    bool performanceMetrics = false;  // all of them
    std::string apiKey;               // a secret: never logged
};

// The usage-analytics and crash-reporting service: only started, nothing comes back.
class CrashReporting {
public:
    virtual ~CrashReporting() = default;
    virtual void Start(const CrashReportingOptions& options) = 0;
    virtual bool started() const = 0;

    // The service of the running engine context.
    static CrashReporting& Instance();
};

}  // namespace services
