#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace services {

// The cloud service's answer to its platform check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

// The names used in logs and in the stand-in's setting.
inline constexpr std::pair<DependencyStatus, const char*> kDependencyStatusNames[] = {
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
};

inline const char* ToString(DependencyStatus status) {
    for (const auto& [s, name] : kDependencyStatusNames)
        if (s == status) return name;
    return "UnavailableOther";
}

// How an asynchronous call ended.
enum class TaskOutcome { Completed, Faulted, Canceled };

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Invalid, Throttled, Error };

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::Pending;
    FetchFailureReason reason = FetchFailureReason::None;
    int64_t fetchTimeMillis = 0;     // epoch milliseconds of the last fetch that succeeded
    int64_t throttledEndMillis = 0;  // epoch milliseconds; meaningful when throttled
};

// Where a value comes from: nowhere (the service's built-in empty value), the registered
// defaults, or an activated fetch.
enum class ValueSource { Static, Default, Remote };

struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;
};

// The remote-settings service: registered defaults, a fetch from the server, and activation of
// what was fetched. Answers come on the service's own threads; callers bring them back to the
// main thread before touching game state. Call from the main thread.
class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;

    // The service of the running engine context.
    static RemoteSettings& Instance();

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    // cacheSeconds 0 always asks the server. done may never run (a server that never answers).
    virtual void Fetch(double cacheSeconds, std::function<void(TaskOutcome)> done) = 0;
    virtual FetchInfo Info() const = 0;
    // Makes the last fetched values the active ones.
    virtual void Activate() = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    // Replaces one active value until the next activation (tests and demos).
    virtual void SetActiveValue(const std::string& key, const std::string& text) = 0;
    // Moves on whenever the values GetValue answers may have changed (defaults registered, an
    // activation, an active value replaced), so a reader can keep what it derived from them.
    virtual uint64_t ValuesVersion() const = 0;
    // An answer is on its way.
    virtual bool busy() const = 0;
};

}  // namespace services
