/*
 * Brings up the remote settings in a chain of callbacks: OnInitialization asks for the dependency
 * check, OnDependencies stops or goes on to InitializeCloud, and that one sets defaults and starts
 * the fetch whose end is handled in FetchComplete. OnMainThread joins the steps by posting each
 * service answer to the main-thread queue. Progress is kept in dependencyStatus and
 * isCloudInitialized, which are written in those posted steps.
 */
#include "game/data/CloudServicesController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/GameDate.h"
#include "game/data/RemoteConfigHelper.h"

namespace Vexbrook {
namespace {
using engine::Log;

// Wraps a continuation so that it runs on the main thread of the context that asked. It finds
// the controller again there rather than holding it across threads.
template <class T>
std::function<void(T)> OnMainThread(void (CloudServicesController::*then)(T)) {
    // Looked up when the request is made and kept as a bare pointer, so the queue has to outlive
    // answers still on their way.
    engine::MainThreadQueue* queue = &engine::Engine::Current().mainThread();
    return [queue, then](T answer) {
        queue->Post([then, answer] { (CloudServicesController::Instance().*then)(answer); });
    };
}

std::string LocalTextOf(int64_t epochMillis) {
    // Whole-number division drops the milliseconds, as ToLocal is given seconds: 1999 becomes 1.
    return GameDate::ToTextDate(engine::Engine::Current().clock().ToLocal(epochMillis / 1000));
}
}  // namespace

CloudServicesController& CloudServicesController::Instance() {
    return engine::Engine::Current().Single<CloudServicesController>();
}

void CloudServicesController::OnInitialization() {
    services::RemoteSettings::Instance().CheckAndFixDependencies(
        OnMainThread(&CloudServicesController::OnDependencies));
}

void CloudServicesController::OnDependencies(services::DependencyStatus status) {
    dependencyStatus = status;
    if (status != services::DependencyStatus::Available) {
        Log::Errorf("Could not resolve all cloud dependencies: {}", services::ToString(status));
        // Nothing further is started: no defaults, no fetch, and isCloudInitialized is not set.
        return;
    }
    InitializeCloud();
}

void CloudServicesController::InitializeCloud() {
    // Defaults are registered before the fetch, so settings have values to fall back on should it
    // bring none.
    RemoteConfigHelper::SetDefaultValues();
    FetchDataAsync();
    AnalyticsEventHelper::OnScreenLoading();
}

void CloudServicesController::FetchDataAsync() {
    Log::Info("Fetching data...");
    services::RemoteSettings::Instance().Fetch(0, OnMainThread(&CloudServicesController::FetchComplete));
}

void CloudServicesController::FetchComplete(services::TaskOutcome task) {
    // This switch only logs. Whether settings are activated depends on the last fetch status
    // below, which is read for a canceled or faulted task too.
    switch (task) {
        case services::TaskOutcome::Canceled:
            Log::Info("Fetch canceled.");
            break;
        case services::TaskOutcome::Faulted:
            Log::Info("Fetch encountered an error.");
            break;
        case services::TaskOutcome::Completed:
            Log::Info("Fetch completed successfully!");
            break;
    }
    services::RemoteSettings& remote = services::RemoteSettings::Instance();
    const services::FetchInfo info = remote.Info();
    switch (info.status) {
        case services::LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
        case services::LastFetchStatus::Failure:
            if (info.reason == services::FetchFailureReason::Throttled) {
                Log::Info("Fetch throttled until " + LocalTextOf(info.throttledEndMillis));
            } else if (info.reason == services::FetchFailureReason::Error) {
                Log::Info("Fetch failed for unknown reason");
            }
            break;
        case services::LastFetchStatus::Success:
            // Fetched values take effect only once activated; the other states leave the active
            // settings alone.
            remote.Activate();
            Log::Infof("Remote data loaded and ready (last fetch time {0}).",
                       LocalTextOf(info.fetchTimeMillis));
            break;
    }
    isCloudInitialized = true;
}

}  // namespace Vexbrook
