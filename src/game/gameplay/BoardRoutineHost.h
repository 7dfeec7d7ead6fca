#pragma once
#include "engine/core/Component.h"

namespace Vexbrook {

// An empty component on the board object: the aiming routines run on it, so that they can all
// be stopped at once.
class BoardRoutineHost : public engine::Component {};

}  // namespace Vexbrook
