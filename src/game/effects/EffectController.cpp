/*
 * Counts the stops of the emitters found in Awake and calls OnParticlesStopped when the count
 * reaches their number. Subclasses override that hook to end differently.
 */
#include "game/effects/EffectController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/ParticleEmitter.h"

namespace Vexbrook {

void EffectController::Awake() {
    emitters = node()->GetComponentsInChildren<engine::ParticleEmitter>(true);
    for (engine::ParticleEmitter* e : emitters) e->onStopped = [this] { EmitterStopped(); };
}

void EffectController::OnEnable() {
    // A reused node needs a new count; from a leftover 3 of 3 the next stop would be 4 and match
    // nothing.
    stopped = 0;
}

void EffectController::Update() {
    // Without particles there is nothing to wait for.
    if (emitters.empty()) OnParticlesStopped();
}

void EffectController::EmitterStopped() {
    if (++stopped == emitters.size()) OnParticlesStopped();
}

void EffectController::OnParticlesStopped() {
    node()->SetActive(false);
}

BRICKMOOR_REGISTER_COMPONENT(EffectController);

}  // namespace Vexbrook
