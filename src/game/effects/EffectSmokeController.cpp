/*
 * Hands the smoke's node back to the object pool once its particles have stopped.
 */
#include "game/effects/EffectSmokeController.h"

#include "engine/core/ComponentRegistry.h"
#include "game/effects/EffectSupport.h"

namespace Vexbrook {

void EffectSmokeController::OnParticlesStopped() {
    EffectSupport::ReturnToPool(node());
}

BRICKMOOR_REGISTER_COMPONENT(EffectSmokeController);

}  // namespace Vexbrook
