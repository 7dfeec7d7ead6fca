/*
 * Passes the one registration call on to the ads, then to the store.
 */
#include "services/device/StandInAutomation.h"

#include "services/ads/AdAutomation.h"
#include "services/purchases/StoreAutomation.h"

namespace services {

void RegisterServiceAutomation() {
    RegisterAdAutomation();
    RegisterStoreAutomation();
}

}  // namespace services
