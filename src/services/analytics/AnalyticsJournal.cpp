/*
 * Turns analytics events into JSON lines in one file and keeps a parsed copy of each accepted
 * event in memory. Append builds the line outside the lock, then writes it and stores the copy
 * under mutex_, so the file and sent_ hold events in the same order. TakeSent hands over the
 * copies and empties the list.
 */
#include "services/analytics/AnalyticsJournal.h"

#include <fmt/format.h>
#include <cmath>
#include <set>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace services {
namespace {

const std::string* RepeatedName(const AnalyticsParams& params) {
    std::set<std::string_view> seen;
    for (const auto& [name, value] : params)
        if (!seen.insert(name).second) return &name;
    return nullptr;
}

// A float that is infinite or not a number becomes null, since JSON has no such numbers.
nlohmann::ordered_json ValueJson(const AnalyticsValue& value) {
    if (auto* f = std::get_if<float>(&value)) {
        // Through the float's shortest text, so 0.1f is written 0.1 and not 0.10000000149.
        if (!std::isfinite(*f)) return nullptr;
        return std::stod(fmt::format("{}", *f));
    }
    if (auto* i = std::get_if<int32_t>(&value)) return *i;
    return std::get<std::string>(value);
}

}  // namespace

AnalyticsJournal::AnalyticsJournal()
    : file_(engine::Engine::Current().config().dataDir / "analytics.jsonl") {}

void AnalyticsJournal::Append(std::string_view service, const std::string& name,
                              const AnalyticsParams& params) {
    if (const std::string* repeated = RepeatedName(params)) {
        engine::Log::Errorf("analytics: property \"{}\" given twice in event \"{}\"; the event is dropped",
                            *repeated, name);
        return;
    }
    // Starts as an array, so an event without parameters is written with [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [key, value] : params) list.push_back({key, ValueJson(value)});
    nlohmann::ordered_json event;
    event["service"] = service;
    event["name"] = name;
    event["params"] = std::move(list);
    // Rounded to whole milliseconds: 12.34567 becomes 12.346.
    event["time"] = std::round(engine::Engine::Current().clock().NowUtcSeconds() * 1000) / 1000;
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw on them.
    const std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::lock_guard lock(mutex_);
    Write(line);
    sent_.push_back(nlohmann::json::parse(line));
}

nlohmann::json AnalyticsJournal::TakeSent() {
    std::lock_guard lock(mutex_);
    return std::exchange(sent_, nlohmann::json::array());
}

void AnalyticsJournal::Write(const std::string& line) {
    if (!openTried_) {
        // One attempt only: if it fails, the warning comes once and later events are kept just in
        // sent_.
        openTried_ = true;
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        out_.open(file_, std::ios::app);
        if (!out_)
            engine::Log::Warningf("analytics: \"{}\" cannot be opened; events are not kept", file_.string());
    }
    if (!out_) return;
    out_ << line << '\n';
    out_.flush();
}

}  // namespace services
