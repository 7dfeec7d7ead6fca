/*
 * Holds small helpers the effects share: playing a named animation state only if it exists,
 * returning a node to the pool, finding the game manager and stepping a value towards a goal.
 */
#include "game/effects/EffectSupport.h"

#include <cmath>
#include "engine/assets/ObjectPool.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "game/gameplay/GameManager.h"

namespace Vexbrook {

bool EffectSupport::Play(engine::Animator* anim, const std::string& state) {
    if (anim && anim->controller() && anim->controller()->FindState(state)) {
        anim->Play(state);
        return true;
    }
    engine::Log::Warningf("effect: no animation \"{}\"; it ends at once", state);
    return false;
}

void EffectSupport::ReturnToPool(engine::Node* node) {
    if (node) engine::Engine::Current().Single<engine::ObjectPool>().Despawn(node);
}

GameManager* EffectSupport::Game() {
    return GameManager::Instance();
}

float EffectSupport::MoveTowards(float from, float to, float maxDelta) {
    // Lands exactly on the goal instead of overshooting: from 0 to 10 with a step of 4 the values
    // are 4, 8, 10.
    if (std::abs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

}  // namespace Vexbrook
