#include "services/device/StandInAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "services/ads/AdAutomation.h"
#include "services/device/LocalDevice.h"
#include "services/purchases/StoreAutomation.h"

namespace services {

void RegisterServiceAutomation() {
    RegisterAdAutomation();
    RegisterStoreAutomation();
    // The toast on screen, left out while there is none.
    engine::Automation::AddDumpField("toastShown", []() -> nlohmann::json {
        auto* device = engine::Engine::Current().TrySingle<LocalDevice>();
        auto shown = device ? device->toastShown() : std::nullopt;
        return shown ? nlohmann::json(*shown) : nlohmann::json();
    });
    // A toast on screen, or one waiting for it, is still to be seen.
    engine::Automation::AddBusyProbe("toasts", [] {
        auto* device = engine::Engine::Current().TrySingle<LocalDevice>();
        return device && (device->toastShown() || device->toastsWaiting() > 0);
    });
}

}  // namespace services
