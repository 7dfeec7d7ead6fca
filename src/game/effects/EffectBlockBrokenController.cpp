/*
 * Plays a burst in a given colour and runs a callback partway through. Animation events drive it:
 * "NextAction" runs the callback, and "Despawn" runs it if it is still waiting, then pools the
 * node.
 */
#include "game/effects/EffectBlockBrokenController.h"

#include <algorithm>
#include <utility>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/EffectSupport.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {

void EffectBlockBrokenController::Awake() {
    anim = node()->GetComponent<engine::Animator>();
    listPartSprrdr =
        KeshCore::TransformUtils::GetAllRecursiveStartWith<engine::SpriteRenderer>(node(), "Part");
    // SetUp uses each entry without a check, so nulls must go here.
    std::erase(listPartSprrdr, nullptr);
}

void EffectBlockBrokenController::SetUp(engine::Color color, std::function<void()> then) {
    action = std::move(then);
    for (engine::SpriteRenderer* part : listPartSprrdr) part->setColor(color);
    // With no animation no event would come, so the callback runs at once.
    if (!EffectSupport::Play(anim, "Break")) Despawn();
}

void EffectBlockBrokenController::OnAnimationEvent(const std::string& function) {
    if (function == "NextAction")
        NextAction();
    else if (function == "Despawn")
        Despawn();
}

void EffectBlockBrokenController::NextAction() {
    // Emptied before the call, so the callback runs at most once per SetUp.
    if (auto then = std::exchange(action, nullptr)) then();
}

void EffectBlockBrokenController::Despawn() {
    // The board must go on even when the animation never reached its moment.
    NextAction();
    EffectSupport::ReturnToPool(node());
}

BRICKMOOR_REGISTER_COMPONENT(EffectBlockBrokenController);

}  // namespace Vexbrook
