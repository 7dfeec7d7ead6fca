/*
 * Flies a group of coin icons to a counter, one routine per icon. Each scatters, waits, follows
 * its own bent path and lands; movingCount, shared by the routines, tells Land when to restore the
 * icons and pool the node.
 */
#include "game/effects/EffectMultiCoinsController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/data/CommonUtils.h"
#include "game/effects/EffectFlightPath.h"
#include "game/effects/EffectSupport.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/ICoinEffect.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {

void EffectMultiCoinsController::Awake() {
    listIcCoins = KeshCore::TransformUtils::GetAllTransformsRecursive(node(), "icCoin");
}

void EffectMultiCoinsController::SetUp(engine::Vec3 targetPos, engine::Component* mono,
                                       ICoinEffect* coinEffect) {
    // With nothing to run the routines or no icons to fly, the node is pooled and no coin is
    // counted.
    if (!mono || listIcCoins.empty()) return EffectSupport::ReturnToPool(node());
    for (int i = 0; i < int(listIcCoins.size()); ++i) mono->StartRoutine(FlyIcon(i, targetPos, coinEffect));
}

engine::Routine EffectMultiCoinsController::FlyIcon(int i, engine::Vec3 targetPos, ICoinEffect* coinEffect) {
    engine::Node* icon = listIcCoins[size_t(i)];
    // At most 0.7 either way on each axis, in local units.
    engine::Vec3 scatter{float(CommonUtils::Random(-70, 70)) / 100.f,
                         float(CommonUtils::Random(-70, 70)) / 100.f, 0};
    co_await EffectFlightPath::MoveLocalTo(icon, scatter, ScatterSpeed);
    co_await engine::WaitSeconds{ScatterWait};
    engine::Vec3 start = icon->position();
    // Later icons bend less: 3 units to the right of the target gives 0.6 for icon 0 and 0.3 for
    // icon 5.
    float h = (start.x - targetPos.x) / float(i + 5);
    bool opposite = CommonUtils::Random(0, 2) == 1;
    // An icon counts as moving from here, after its scatter and wait, until Land.
    ++movingCount;
    float speed = engine::Vec2::Distance(start.xy(), targetPos.xy()) / float(MultiCoinsFrame);
    co_await EffectFlightPath::MoveAlong(icon, EffectFlightPath::Build(start, targetPos, h, opposite), speed);
    Land(icon, coinEffect);
}

void EffectMultiCoinsController::Land(engine::Node* icon, ICoinEffect* coinEffect) {
    icon->SetActive(false);
    if (coinEffect) {
        coinEffect->PlayEffectCoin();
        coinEffect->StartAddCoinCount();
    }
    if (GameManager* g = EffectSupport::Game()) g->PlaySound("collect-coin");
    if (--movingCount > 0) return;
    // Landing hid the icons where they were, so they go back to the local origin and are shown
    // again for the node's next use.
    for (engine::Node* n : listIcCoins) {
        n->setLocalPosition({});
        n->SetActive(true);
    }
    EffectSupport::ReturnToPool(node());
}

BRICKMOOR_REGISTER_COMPONENT(EffectMultiCoinsController);

}  // namespace Vexbrook
