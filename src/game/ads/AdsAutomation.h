#pragma once

namespace Vexbrook {

// The driver's view of the ad layer: `dump` field "adCounter", the number of full-screen ads on
// screen (0 before the ad service has started). Once per process.
void RegisterAdsAutomation();

}  // namespace Vexbrook
