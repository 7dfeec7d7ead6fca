/*
 * Shows the combo banner for one animation. SetUp switches the node on, swaps the picture and
 * starts the animation, whose "Deactive" event hides the node, ready for the next SetUp.
 */
#include "game/effects/EffectComboController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/EffectSupport.h"

namespace Vexbrook {

void EffectComboController::Awake() {
    anim = node()->GetComponent<engine::Animator>();
    sprrdr = engine::FindChild<engine::SpriteRenderer>(node(), "spr");
}

void EffectComboController::SetUp(engine::SpritePtr sprite) {
    node()->SetActive(true);
    if (sprrdr) sprrdr->sprite = std::move(sprite);
    // Without an animation no event would hide the banner, so it goes at once.
    if (!EffectSupport::Play(anim, "ShowCombo")) Deactive();
}

void EffectComboController::Deactive() {
    node()->SetActive(false);
}

void EffectComboController::OnAnimationEvent(const std::string& function) {
    if (function == "Deactive") Deactive();
}

BRICKMOOR_REGISTER_COMPONENT(EffectComboController);

}  // namespace Vexbrook
