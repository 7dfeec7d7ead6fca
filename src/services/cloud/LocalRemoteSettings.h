#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include "services/cloud/RemoteSettings.h"
#include "services/device/ServiceThread.h"

namespace services {

// The stand-in of the remote-settings service. A fetch reads the JSON object in
// "remote-settings.json" of the data folder, or the one served at the setting
// `remote_settings_url`, and answers from a thread of its own after `remote_settings_delay`
// seconds of frame time (0.3 unless set). `remote_settings_outcome` picks the answer: "success",
// "failure", "throttled" or "never" (no answer at all); `cloud_dependency_status` names the
// platform check's answer ("Available" unless set), given in the next frame.
//
// As a real client does, it keeps the activated values on the device ("remote-settings.active.json"
// in the data folder): they are in force from the next launch on, before any fetch. A value is
// thus, first found first: the active value (set, last activated, or activated on an earlier
// launch), then the registered default.
class LocalRemoteSettings : public RemoteSettings {
public:
    static constexpr const char* kActiveFile = "remote-settings.active.json";
    static constexpr double kDefaultDelay = 0.3;

    LocalRemoteSettings();
    LocalRemoteSettings(const LocalRemoteSettings&) = delete;
    LocalRemoteSettings& operator=(const LocalRemoteSettings&) = delete;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    void Fetch(double cacheSeconds, std::function<void(TaskOutcome)> done) override;
    FetchInfo Info() const override;
    void Activate() override;
    ConfigValue GetValue(const std::string& key) const override;
    void SetActiveValue(const std::string& key, const std::string& text) override;
    uint64_t ValuesVersion() const override { return valuesVersion_; }
    bool busy() const override { return answering_ > 0; }

    static std::optional<DependencyStatus> ParseDependencyStatus(const std::string& name);

private:
    // What one fetch brought: values on success, the failure otherwise.
    struct FetchResult {
        FetchInfo info;
        std::map<std::string, std::string> values;
    };
    void FetchFromServer(std::function<void(std::optional<std::string>)> body);
    void Answer(FetchResult result, std::function<void(TaskOutcome)> done);
    // Runs work on the service's thread after seconds of frame time; nothing runs once the
    // service or its context is gone.
    void Later(double seconds, std::function<void()> work);
    static std::optional<std::map<std::string, std::string>> ParseValues(const std::string& body);
    void LoadActive();
    void StoreActive() const;

    std::filesystem::path activeFile_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> fetched_;
    FetchInfo info_;
    std::atomic<uint64_t> valuesVersion_{0};
    std::atomic<int> answering_{0};
    // A web reply that arrives after the service is gone is dropped.
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    // Last, so the thread stops before anything it uses goes.
    ServiceThread thread_;
};

}  // namespace services
