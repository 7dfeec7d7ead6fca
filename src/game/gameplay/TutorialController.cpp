/*
 * Places a guide text and a hand over a given world x and shows or hides them together. The
 * overlay hides itself once its parts are looked up, and a missing part is logged and then
 * skipped.
 */
#include "game/gameplay/TutorialController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Vexbrook {

void TutorialController::Awake() {
    txtGuide = engine::FindChild<engine::Text>(node(), "txtGuide");
    hand = engine::FindDescendant(node(), "Hand");
    if (!txtGuide || !hand) engine::Log::Warning("tutorial overlay: \"txtGuide\" or \"Hand\" is missing");
    // Hidden last, after both lookups have run on the active node.
    node()->SetActive(false);
}

void TutorialController::SetActive(float posX) {
    node()->SetActive(true);
    // The canvas follows the camera once a frame; place it now so world x lands where it should.
    if (engine::Canvas* canvas = engine::Canvas::Of(node())) canvas->rootCanvas()->UpdatePlacement();
    // The text needs its own null check because its node is read here; a missing hand is caught
    // inside MoveToX.
    if (txtGuide) MoveToX(txtGuide->node(), posX);
    MoveToX(hand, posX);
}

void TutorialController::Deactive() {
    node()->SetActive(false);
}

void TutorialController::MoveToX(engine::Node* target, float posX) {
    if (!target) return;
    engine::Vec3 p = target->position();
    target->setPosition({posX, p.y, p.z});
}

BRICKMOOR_REGISTER_COMPONENT(TutorialController);

}  // namespace Vexbrook
