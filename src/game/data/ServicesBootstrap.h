#pragma once
#include <string>
#include "engine/core/Component.h"

namespace Vexbrook {

// Starts the services that only need starting: the social login when its node is created, the
// usage-analytics and crash-reporting service when it starts. Any scene object can carry it.
class ServicesBootstrap : public engine::Component {
public:
    static constexpr const char* DEFAULT_SERVICE_KEY = "9VKDX3NPLWZ7BFY4HRMT";
    // The setting that holds the usage-analytics service key.
    static constexpr const char* SERVICE_KEY_SETTING = "analytics_service_key";

    void Awake() override;
    void Start() override;

    // The configured service key; a key that is not 20 upper-case letters and digits is replaced
    // by the default, with a warning.
    static std::string ServiceKey();
};

}  // namespace Vexbrook
