#pragma once
#include "services/crash/CrashReporting.h"

namespace services {

// The stand-in: logs how it was started and, with crash reporting on, writes a report into
// crashes/ of the data folder when the process dies of a fatal signal.
class LocalCrashReporting : public CrashReporting {
public:
    void Start(const CrashReportingOptions& options) override;
    bool started() const override { return started_; }

private:
    bool started_ = false;
};

}  // namespace services
