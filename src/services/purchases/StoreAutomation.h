#pragma once

namespace services {

// The driver's hold on the stand-in app store: `purchase buy|cancel|duplicate` and
// `purchase fail REASON` (a failure reason's name, "PaymentDeclined") answer the purchase
// dialog on screen; `dump` field "purchaseDialog" (its product id, or null); `idle` waits while
// an answer is on its way.
void RegisterStoreAutomation();

}  // namespace services
