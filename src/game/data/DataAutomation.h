#pragma once

namespace Vexbrook {

// Adds the player data to the automation driver: the `dump` field "data" and the command
// `setting KEY VALUE`, which overrides a remote setting's active value; `idle` also waits for an
// answer of the remote settings. Call once at boot.
void RegisterDataAutomation();

}  // namespace Vexbrook
