/*
 * Tells the board that a blast is over when the base class reports its particles finished, then
 * gives the node back to its pool.
 */
#include "game/effects/EffectBlastController.h"

#include "engine/core/ComponentRegistry.h"
#include "game/effects/EffectSupport.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"

namespace Vexbrook {

void EffectBlastController::OnParticlesStopped() {
    GameManager* g = EffectSupport::Game();
    if (g && g->BoardManager()) g->BoardManager()->BlastDecrement();
    EffectSupport::ReturnToPool(node());
}

BRICKMOOR_REGISTER_COMPONENT(EffectBlastController);

}  // namespace Vexbrook
