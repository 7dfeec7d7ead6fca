/*
 * Answers remote-settings calls from a local file or a web address. A fetch fills fetched_,
 * Activate copies that into active_ and stores it on disk, and GetValue looks in active_ before
 * defaults_. A fetched body passes through ParseValues and Answer to Later, which waits on the
 * stage and then posts the work to the service's thread. mutex_ guards the three maps and info_,
 * because answers write them on that thread while callers read. valuesVersion_ moves when
 * defaults_ or active_ changes after construction, not when a fetch arrives.
 */
#include "services/cloud/LocalRemoteSettings.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "services/device/StandInStage.h"

namespace services {
namespace {
using engine::Log;

// How long a throttled service refuses to fetch again.
constexpr int64_t kThrottleMillis = 60 * 60 * 1000;

// A missing file reads as an empty object, so the fetch succeeds with no values. A file that
// exists but cannot be opened gives nullopt, which the fetch reports as a failure.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    // With ec passed, a failed lookup returns false instead of throwing, so it counts as a missing
    // file too.
    if (!std::filesystem::exists(path, ec)) {
        Log::Infof("remote settings: no {}; the server holds no values", path.string());
        return "{}";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warningf("remote settings: {} cannot be read", path.string());
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

RemoteSettings& RemoteSettings::Instance() {
    return engine::Engine::Current().Single<LocalRemoteSettings>();
}

LocalRemoteSettings::LocalRemoteSettings() {
    // Without a running engine the path stays empty, and LoadActive and StoreActive then do
    // nothing.
    if (engine::Engine* e = engine::Engine::TryCurrent()) activeFile_ = e->config().dataDir / kActiveFile;
    LoadActive();
}

// Runs from the constructor, before another thread can know this object, so it fills active_
// without the lock.
void LocalRemoteSettings::LoadActive() {
    if (activeFile_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(activeFile_, ec)) return;
    std::ifstream in(activeFile_, std::ios::binary);
    // The stored file goes through the same parser as a server answer, so a cut-off or non-object
    // file gives nullopt and active_ stays empty.
    auto values = in ? ParseValues(std::string(std::istreambuf_iterator<char>(in), {})) : std::nullopt;
    if (!values) {
        Log::Warningf(
            "remote settings: the values activated before ({}) cannot be read; the defaults "
            "serve until a fetch is activated",
            activeFile_.string());
        return;
    }
    active_ = std::move(*values);
    Log::Infof("remote settings: {} values activated on an earlier launch are in force", active_.size());
}

// Written aside and moved over the old file, so a crash leaves the old values or the new ones.
void LocalRemoteSettings::StoreActive() const {
    if (activeFile_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    {
        // The lock covers just the copy into doc; the slow disk work below does not hold up
        // GetValue.
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : active_) doc[key] = value;
    }
    std::filesystem::path aside = activeFile_;
    // The new file sits in the same folder as the old one, so the rename stays within one file
    // system.
    aside += ".new";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << doc.dump();
        // Flushing first makes a failed write show in the stream state tested next. On failure the
        // old file has not been touched.
        out.flush();
        if (!out) {
            Log::Warningf(
                "remote settings: the activated values cannot be kept on the device ({}); they "
                "serve until the game ends",
                aside.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(aside, activeFile_, ec);
    if (ec)
        Log::Warningf("remote settings: the activated values cannot be kept on the device ({}: {})",
                      activeFile_.string(), ec.message());
}

// The match is exact and case-sensitive: "Available" is found, "available" gives nullopt.
std::optional<DependencyStatus> LocalRemoteSettings::ParseDependencyStatus(const std::string& name) {
    for (const auto& [status, text] : kDependencyStatusNames)
        if (name == text) return status;
    return std::nullopt;
}

void LocalRemoteSettings::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    const std::string name = engine::Engine::Current().Single<engine::Settings>().GetString(
        "cloud_dependency_status", "Available");
    DependencyStatus status = DependencyStatus::UnavailableOther;
    if (auto parsed = ParseDependencyStatus(name)) {
        status = *parsed;
    } else {
        Log::Warningf(
            "setting cloud_dependency_status: \"{}\" is no dependency status; using UnavailableOther", name);
    }
    // Even with no delay the answer goes through Later, so done runs on the service's thread and
    // not inside this call.
    Later(0, [done = std::move(done), status] { done(status); });
}

void LocalRemoteSettings::SetDefaults(const std::map<std::string, std::string>& defaults) {
    std::lock_guard lock(mutex_);
    // The whole set is replaced, not merged: a key missing from the new map loses its default.
    defaults_ = defaults;
    ++valuesVersion_;
}

// The stand-in has no cache: every fetch goes to its server.
void LocalRemoteSettings::Fetch(double /*cacheSeconds*/, std::function<void(TaskOutcome)> done) {
    engine::Engine& e = engine::Engine::Current();
    const auto& settings = e.Single<engine::Settings>();
    const std::string outcome = settings.GetString("remote_settings_outcome", "success");
    // Taken when the fetch starts, so neither the server's time nor the configured delay shifts
    // the times reported.
    const int64_t nowMillis = int64_t(e.clock().NowUtcSeconds() * 1000);
    {
        std::lock_guard lock(mutex_);
        // Only the status changes here; the reason and times of the previous answer stay readable
        // until Answer replaces info_ as a whole.
        info_.status = LastFetchStatus::Pending;
    }
    if (outcome == "never") {
        // The status stays Pending, done is dropped, and answering_ is not raised, so this fetch
        // does not make busy() true.
        Log::Info("remote settings: the server will never answer this fetch");
        return;
    }
    FetchResult result;
    result.info.status = LastFetchStatus::Failure;
    if (outcome == "failure") {
        result.info.reason = FetchFailureReason::Error;
        return Answer(std::move(result), std::move(done));
    }
    if (outcome == "throttled") {
        result.info.reason = FetchFailureReason::Throttled;
        // The hour counts from the start of this fetch: at 1,000,000 ms the throttle ends at
        // 4,600,000 ms.
        result.info.throttledEndMillis = nowMillis + kThrottleMillis;
        return Answer(std::move(result), std::move(done));
    }
    if (outcome != "success")
        Log::Warningf(
            "setting remote_settings_outcome: \"{}\" is not success, failure, throttled or never; "
            "answering success",
            outcome);
    // Counted from here so that busy() covers the wait for the server. The callback gives this
    // count back, and Answer takes one of its own for the delay.
    ++answering_;
    FetchFromServer([this, nowMillis, done = std::move(done)](std::optional<std::string> body) mutable {
        --answering_;
        FetchResult result;
        // A missing body and a body that is no JSON object both end as nullopt, and so as Failure
        // with reason Error.
        auto values = body ? ParseValues(*body) : std::nullopt;
        result.info.status = values ? LastFetchStatus::Success : LastFetchStatus::Failure;
        result.info.reason = values ? FetchFailureReason::None : FetchFailureReason::Error;
        result.info.fetchTimeMillis = nowMillis;
        if (values) result.values = std::move(*values);
        Answer(std::move(result), std::move(done));
    });
}

void LocalRemoteSettings::FetchFromServer(std::function<void(std::optional<std::string>)> body) {
    engine::Engine& e = engine::Engine::Current();
    const std::string url = e.Single<engine::Settings>().GetString("remote_settings_url", "");
    // Without an address the file is read at once and body runs before this function returns; with
    // one, it runs when the reply comes.
    if (url.empty()) return body(ReadFile(e.config().dataDir / "remote-settings.json"));
    e.Single<engine::Http>().Get(url, life_, [url, body = std::move(body)](const engine::HttpResponse& r) {
        if (r.ok()) return body(r.body);
        Log::Warningf("remote settings: {} answered {} {}", url, r.status, r.error);
        body(std::nullopt);
    });
}

void LocalRemoteSettings::Answer(FetchResult result, std::function<void(TaskOutcome)> done) {
    double delay = engine::Engine::Current().Single<engine::Settings>().GetNumber("remote_settings_delay",
                                                                                  kDefaultDelay);
    // Written as a negation so that NaN, which fails every comparison, also falls back to the
    // default, as -1 does.
    if (!(delay >= 0)) {
        Log::Warningf("setting remote_settings_delay: {} is not a time of 0 s or more; using {} s", delay,
                      kDefaultDelay);
        delay = kDefaultDelay;
    }
    ++answering_;
    Later(delay, [this, result = std::move(result), done = std::move(done)]() mutable {
        const bool ok = result.info.status == LastFetchStatus::Success;
        {
            std::lock_guard lock(mutex_);
            info_ = result.info;
            // A failed fetch leaves the earlier fetched values alone, so a later Activate still
            // applies the last good ones.
            if (ok) fetched_ = std::move(result.values);
        }
        // Called after the lock is released, because done may call back into methods such as Info
        // that take mutex_.
        done(ok ? TaskOutcome::Completed : TaskOutcome::Faulted);
        // Lowered only after done returns, so busy() stays true while the callback runs.
        --answering_;
    });
}

std::optional<std::map<std::string, std::string>> LocalRemoteSettings::ParseValues(const std::string& body) {
    // With exceptions turned off, malformed text yields a discarded value, which the is_object
    // test below rejects together with arrays and plain values.
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (!doc.is_object()) {
        Log::Warning("remote settings: the server's answer is not a JSON object");
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // Numbers and booleans are kept as their JSON text: 3 becomes "3" and true becomes
            // "true".
            values[key] = value.dump();
        } else {
            // A null, array or nested object costs just its own key; the other entries are still
            // used.
            Log::Warningf("remote settings: \"{}\" holds neither text, a number nor true or false; ignored",
                          key);
        }
    }
    return values;
}

void LocalRemoteSettings::Later(double seconds, std::function<void()> work) {
    StandInStage* stage = StandInStage::Get();
    if (!stage) {
        Log::Warning("remote settings: the game is ending; the answer is dropped");
        return;
    }
    // Set before the work is queued, so that the stage's teardown finds the hook that stops the
    // thread.
    stage->OnTeardown(this, [this] { thread_.Stop(); });
    // Two hops: the stage counts the seconds, then the work moves to the service's thread.
    stage->After(this, seconds, [this, work = std::move(work)] { thread_.Post(work); });
}

FetchInfo LocalRemoteSettings::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void LocalRemoteSettings::Activate() {
    {
        std::lock_guard lock(mutex_);
        // Replaces the whole set, so keys put in by SetActiveValue or absent from the last fetch
        // drop out. fetched_ is copied, not moved, so activating again gives the same values.
        active_ = fetched_;
        ++valuesVersion_;
    }
    // Outside the locked block because StoreActive locks mutex_ itself, and a std::mutex cannot be
    // locked twice by one thread.
    StoreActive();
}

ConfigValue LocalRemoteSettings::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // Presence decides, not content: an active value with empty text still hides the default.
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
    // An unknown key gives empty text with source Static.
    return {};
}

void LocalRemoteSettings::SetActiveValue(const std::string& key, const std::string& text) {
    std::lock_guard lock(mutex_);
    // Changed in memory only; nothing is written to disk here, so the value does not outlast the
    // process.
    active_[key] = text;
    ++valuesVersion_;
}

}  // namespace services
