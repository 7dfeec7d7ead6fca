#pragma once
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include "services/analytics/AnalyticsParams.h"

namespace services {

// Where the local analytics stand-ins deliver: analytics.jsonl in the data folder, one JSON line
// per event, {"service":…,"name":…,"params":[[name,value],…],"time":…}, values typed and in order.
// It also keeps the events since the last TakeSent, for the automation driver.
class AnalyticsJournal {
public:
    // analytics.jsonl in the data folder of the running engine context.
    AnalyticsJournal();
    AnalyticsJournal(const AnalyticsJournal&) = delete;
    AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

    // A property name given twice is the sender's fault: logged as an error, the event dropped.
    void Append(std::string_view service, const std::string& name, const AnalyticsParams& params);
    // The events appended since the last call, oldest first, as one JSON array (the members of
    // each event come sorted by name; its params keep their order).
    nlohmann::json TakeSent();

    const std::filesystem::path& file() const { return file_; }

private:
    void Write(const std::string& line);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::ofstream out_;
    bool openTried_ = false;
    nlohmann::json sent_ = nlohmann::json::array();
};

}  // namespace services
