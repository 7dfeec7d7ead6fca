#pragma once

namespace services {

// Registers the automation driver's commands, dump fields and busy probes of the ad network and
// app store stand-ins (see RegisterAdAutomation, RegisterStoreAutomation) and the device's toast
// on screen ("toastShown"). Once per process.
void RegisterServiceAutomation();

}  // namespace services
