#pragma once

namespace Vexbrook {

// The driver's view of the daily screens and the achievements: `dump` has "achievements" (each
// mode's counts of the blocks 1024 to 256K), and `idle` waits for a quest bar that is running.
void RegisterDailyAutomation();

}  // namespace Vexbrook
