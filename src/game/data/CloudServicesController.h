#pragma once
#include "services/cloud/RemoteSettings.h"

namespace Vexbrook {

// Starts the cloud service and fetches the remote settings at launch. The service answers on its
// own threads; each answer is brought back to the main thread before anything is touched.
class CloudServicesController {
public:
    static CloudServicesController& Instance();

    // Checks the service's dependencies, then runs InitializeCloud when they are available.
    void OnInitialization();
    // Registers the defaults, fetches, and logs the loading screen.
    void InitializeCloud();
    void FetchDataAsync();
    void FetchComplete(services::TaskOutcome task);

    services::DependencyStatus dependencyStatus = services::DependencyStatus::UnavailableOther;
    // False until the first fetch has finished, whatever its outcome.
    bool isCloudInitialized = false;

private:
    void OnDependencies(services::DependencyStatus status);
};

}  // namespace Vexbrook
