/*
 * Flies one piggy coin to a target, then pools it, splashes the footer and plays the collect
 * sound. SetUp starts Fly on the game manager, or pools the coin at once when there is none.
 */
#include "game/effects/EffectPiggyCoinController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/effects/EffectFlightPath.h"
#include "game/effects/EffectSupport.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"

namespace Vexbrook {

void EffectPiggyCoinController::SetUp(float itemScaleSpeed, engine::Vec3 targetPos, int effectCoinFrame) {
    // The bend is an eighth of the horizontal gap and keeps its sign: from x 4 to x -4 it is 1,
    // the other way round -1.
    float h = (node()->position().x - targetPos.x) * 0.125f;
    GameManager* g = EffectSupport::Game();
    if (!g) return EffectSupport::ReturnToPool(node());
    g->StartRoutine(Fly(targetPos, h, effectCoinFrame, itemScaleSpeed));
}

engine::Routine EffectPiggyCoinController::Fly(engine::Vec3 targetPos, float h, int frames,
                                               float itemScaleSpeed) {
    co_await EffectFlightPath::FlyToCounter(node(), targetPos, h, frames, itemScaleSpeed);
    EffectSupport::ReturnToPool(node());
    if (GameManager* g = EffectSupport::Game()) {
        if (FooterManager* footer = g->FooterManager()) footer->RunEffectSplash();
        g->PlaySound("collect-piggy");
    }
}

BRICKMOOR_REGISTER_COMPONENT(EffectPiggyCoinController);

}  // namespace Vexbrook
