/*
 * Registers the component type with the engine's registry.
 */
#include "game/gameplay/BoardRoutineHost.h"

#include "engine/core/ComponentRegistry.h"

namespace Vexbrook {

BRICKMOOR_REGISTER_COMPONENT(BoardRoutineHost);

}  // namespace Vexbrook
