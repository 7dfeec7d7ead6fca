#pragma once

namespace Vexbrook {

// Adds the driver's `events` command: the analytics events sent since the last `events`, as one
// JSON array line. Safe to call on every boot.
void RegisterAnalyticsAutomation();

}  // namespace Vexbrook
