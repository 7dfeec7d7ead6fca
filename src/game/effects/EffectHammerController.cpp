/*
 * Breaks a block at the strike of a hammer animation. SetUp stores the block and the callback and
 * starts the animation; NextAction uses both up, and Despawn makes sure of the strike before it
 * pools the hammer.
 */
#include "game/effects/EffectHammerController.h"

#include <utility>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/effects/EffectSupport.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"

namespace Vexbrook {

void EffectHammerController::Awake() {
    anim = node()->GetComponent<engine::Animator>();
}

void EffectHammerController::SetUp(engine::Node* canvas, BlockController* target,
                                   std::function<void()> then) {
    block = target;
    action = std::move(then);
    if (block) {
        block->ResetItem();
        block->RunAnimationItem();
    }
    if (canvas) node()->SetParent(canvas, true);
    node()->setLocalScale(engine::Vec3::One());
    // Without the animation no event would come, so the strike happens at once.
    if (!EffectSupport::Play(anim, "BreakBlock")) Despawn();
}

void EffectHammerController::OnAnimationEvent(const std::string& function) {
    if (function == "NextAction")
        NextAction();
    else if (function == "Despawn")
        Despawn();
}

void EffectHammerController::NextAction() {
    // Both are taken out first, so a second call, from Despawn after the event, finds no block and
    // stops.
    BlockController* hit = std::exchange(block, nullptr);
    std::function<void()> then = std::exchange(action, nullptr);
    GameManager* g = EffectSupport::Game();
    if (!hit || !g) return;
    // The effect is spawned from the block, so this comes before the block is pooled; the callback
    // goes along with it.
    g->SpawnEffectBlockBroken(hit, std::move(then));
    if (g->BoardManager()) g->BoardManager()->ReturnToPool(hit);
    g->PlaySound("hammer");
}

void EffectHammerController::Despawn() {
    // A strike the animation never reached still breaks the block.
    NextAction();
    EffectSupport::ReturnToPool(node());
}

BRICKMOOR_REGISTER_COMPONENT(EffectHammerController);

}  // namespace Vexbrook
