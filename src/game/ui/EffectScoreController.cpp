/*
 * Shows a score as text that drifts to a random point above its start and fades on the way, then
 * goes back to the pool. SetUp puts it under the canvas and picks the point; Float, hosted by the
 * game manager, moves it there in 40 equal steps.
 */
#include "game/ui/EffectScoreController.h"

#include <fmt/format.h>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/CommonUtils.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/EffectSupport.h"

namespace Vexbrook {

void EffectScoreController::Awake() {
    rect = node();
    txtScore = engine::FindChild<engine::Text>(node(), "txtScore");
}

void EffectScoreController::SetUp(engine::Node* canvas, int score) {
    GameManager* g = EffectSupport::Game();
    if (!canvas || !g) return EffectSupport::ReturnToPool(node());
    rect->SetParent(canvas, true);
    rect->setLocalScale(engine::Vec3::One());
    if (txtScore) txtScore->text = fmt::format("+{0}", score);
    float side = CommonUtils::Random(0, 2) == 0 ? -1.f : 1.f;
    engine::Vec3 offset{side * float(CommonUtils::Random(50, 101)), float(CommonUtils::Random(200, 401)), 0};
    // Worked out after the move to the canvas, since the offset is added to the local position
    // there.
    g->StartRoutine(Float(rect->localPosition() + offset));
}

engine::Routine EffectScoreController::Float(engine::Vec3 target) {
    float step = engine::Vec3::Distance(rect->localPosition(), target) / float(MoveFrames);
    for (int frame = 0; frame < MoveFrames; ++frame) {
        rect->setLocalPosition(engine::Vec3::MoveTowards(rect->localPosition(), target, step));
        // Frames 20 to 39 each take 0.05, and 20 * 0.05 = 1, so a full alpha ends at 0.
        if (txtScore && frame >= MoveFrames - FadeFrames) {
            engine::Color c = txtScore->color();
            c.a -= FadeStep;
            txtScore->setColor(c);
        }
        co_await engine::NextFrame{};
    }
    // Without this the pooled text would start its next flight invisible.
    if (txtScore) txtScore->setColor(engine::Color::White());
    EffectSupport::ReturnToPool(node());
}

BRICKMOOR_REGISTER_COMPONENT(EffectScoreController);

}  // namespace Vexbrook
