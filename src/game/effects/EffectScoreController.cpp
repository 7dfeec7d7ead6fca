/*
 * Shows a score text, drifts it to a random point off to one side, fades it and returns it to the
 * pool. Awake gathers the texts once; SetUp fills them, picks start and target in canvas units and
 * starts Float on the game manager. Float restores the colours last, because a pooled instance is
 * used again.
 */
#include "game/effects/EffectScoreController.h"

#include <fmt/format.h>
#include <algorithm>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/CommonUtils.h"
#include "game/effects/EffectSupport.h"
#include "game/gameplay/GameManager.h"

namespace Vexbrook {

void EffectScoreController::Awake() {
    rect = node();
    txtScore = engine::FindChild<engine::Text>(node(), "txtScore");
    for (int i = 0; i < node()->childCount(); ++i)
        if (auto* t = node()->child(i)->GetComponent<engine::Text>(); t && t != txtScore) texts.push_back(t);
    if (txtScore) texts.push_back(txtScore);
}

void EffectScoreController::SetUp(engine::Node* canvas, int score) {
    GameManager* g = EffectSupport::Game();
    if (!canvas || !g) return EffectSupport::ReturnToPool(node());
    rect->SetParent(canvas, true);
    rect->setLocalScale(engine::Vec3::One());
    engine::Vec3 start = rect->localPosition();
    // TopLimit is 630, so a block at y 560 starts its text at 630, not 680.
    start.y = std::min(start.y + LiftAboveBlock, TopLimit);
    rect->setLocalPosition(start);
    for (engine::Text* t : texts) t->text = fmt::format("+{0}", score);
    float side = CommonUtils::Random(0, 2) == 0 ? -1.f : 1.f;
    engine::Vec3 offset{side * float(CommonUtils::Random(50, 101)), float(CommonUtils::Random(200, 401)), 0};
    engine::Vec3 target = rect->localPosition() + offset;
    // A text that already starts at the limit only slides sideways.
    target.y = std::min(target.y, TopLimit);
    g->StartRoutine(Float(target));
}

engine::Routine EffectScoreController::Float(engine::Vec3 target) {
    float step = engine::Vec3::Distance(rect->localPosition(), target) / float(MoveFrames);
    for (int frame = 0; frame < MoveFrames; ++frame) {
        rect->setLocalPosition(engine::Vec3::MoveTowards(rect->localPosition(), target, step));
        // Fades over frames 20 to 39: 20 steps of 0.05 take alpha from 1 to 0.
        if (frame >= MoveFrames - FadeFrames)
            for (engine::Text* t : texts) {
                engine::Color c = t->color();
                c.a -= FadeStep;
                t->setColor(c);
            }
        co_await engine::NextFrame{};
    }
    for (engine::Text* t : texts) {
        engine::Color c = t->color();
        // The main text goes back to white; the others keep their own colour and only regain full
        // alpha.
        t->setColor(t == txtScore ? engine::Color::White() : engine::Color{c.r, c.g, c.b, 1});
    }
    EffectSupport::ReturnToPool(node());
}

BRICKMOOR_REGISTER_COMPONENT(EffectScoreController);

}  // namespace Vexbrook
