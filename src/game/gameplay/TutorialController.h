#pragma once
#include "engine/core/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Vexbrook {

// The first-run tutorial's overlay on the front canvas: a guide text and a hand that point at
// the column to tap. Hidden until the board asks for it.
class TutorialController : public engine::Component {
public:
    void Awake() override;

    // Shows the overlay with the guide text and the hand over world x posX (their heights kept).
    void SetActive(float posX);
    void Deactive();

    // When the current step began (scaled seconds); once the step is over, its length.
    float stepTime = 0;

private:
    static void MoveToX(engine::Node* target, float posX);

    engine::Text* txtGuide = nullptr;
    engine::Node* hand = nullptr;
};

}  // namespace Vexbrook
