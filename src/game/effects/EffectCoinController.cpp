/*
 * Sends a coin to a counter and counts it on landing. SetUp turns the coin and starts Fly, which
 * waits for the flight, pools the node, then updates the header and plays the sound.
 */
#include "game/effects/EffectCoinController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "game/effects/EffectFlightPath.h"
#include "game/effects/EffectSupport.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"

namespace Vexbrook {
namespace {
// Unsigned, 0 to 180 degrees.
float AngleToXAxis(engine::Vec3 direction) {
    // A zero length gives 0 instead of a division by zero. The sign of y is lost: (0, 3) and (0,
    // -3) both give 90.
    float len = direction.xy().Length();
    return len > 0 ? std::acos(std::clamp(direction.x / len, -1.f, 1.f)) * 180.f / std::numbers::pi_v<float>
                   : 0;
}
}  // namespace

void EffectCoinController::Awake() {
    anim = node()->GetComponent<engine::Animator>();
}

void EffectCoinController::SetUp(float itemScaleSpeed, engine::Vec3 targetPos, int effectCoinFrame) {
    engine::Node* n = node();
    n->setLocalRotation(n->localRotation() + AngleToXAxis(targetPos - n->position()));
    EffectSupport::Play(anim, "Rotate");
    // Signed, so coins on either side of the target bend as mirror images: 2.5 to the right gives
    // 0.5, to the left -0.5.
    float h = (n->position().x - targetPos.x) / 5;
    GameManager* g = EffectSupport::Game();
    if (!g) return EffectSupport::ReturnToPool(node());
    // Runs on the game manager, not on the coin: Fly still has work to do after the coin is
    // pooled.
    g->StartRoutine(Fly(targetPos, h, effectCoinFrame, itemScaleSpeed));
}

engine::Routine EffectCoinController::Fly(engine::Vec3 targetPos, float h, int frames, float itemScaleSpeed) {
    co_await EffectFlightPath::FlyToCounter(node(), targetPos, h, frames, itemScaleSpeed);
    if (anim) anim->Rebind();
    EffectSupport::ReturnToPool(node());
    GameManager* g = EffectSupport::Game();
    if (!g) co_return;
    if (HeaderManager* header = g->HeaderManager()) {
        header->PlayEffectCoin();
        header->StartAddCoinCount();
    }
    g->PlaySound("collect-coin");
}

BRICKMOOR_REGISTER_COMPONENT(EffectCoinController);

}  // namespace Vexbrook
