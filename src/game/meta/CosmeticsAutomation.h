#pragma once

namespace Vexbrook {

// The driver's view of the cosmetics: `dump` has "backgroundIndex", "backgroundsUnlocked",
// "skinIndex" and "skinsUnlocked", and `idle` waits while a background fades in.
void RegisterCosmeticsAutomation();

}  // namespace Vexbrook
