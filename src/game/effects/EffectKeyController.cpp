/*
 * Plays a key's glow and pools the node at the animation's "Despawn" event, or at once when the
 * animation cannot play, since no event would come then.
 */
#include "game/effects/EffectKeyController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/effects/EffectSupport.h"

namespace Vexbrook {

void EffectKeyController::Awake() {
    anim = node()->GetComponent<engine::Animator>();
}

void EffectKeyController::RunEffect() {
    if (!EffectSupport::Play(anim, "GlowKey")) EffectSupport::ReturnToPool(node());
}

void EffectKeyController::OnAnimationEvent(const std::string& function) {
    if (function == "Despawn") EffectSupport::ReturnToPool(node());
}

BRICKMOOR_REGISTER_COMPONENT(EffectKeyController);

}  // namespace Vexbrook
