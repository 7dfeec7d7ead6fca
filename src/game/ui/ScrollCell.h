#pragma once
#include <functional>
#include "engine/core/Component.h"

namespace Vexbrook {

// The base of a MyScrollView cell. Every frame the strip tells each cell how close it is to the
// centre of the view (UpdateState); the cell animates itself from that value through the method
// its SetAnimation installs. Subclasses that override Awake call ScrollCell::Awake.
class ScrollCell : public engine::Component {
public:
    // The cell's own animation, given the closeness to the centre (1 centred, 0 two cells away).
    std::function<void(float)> updateCellMethods;

    // Installs updateCellMethods.
    void Awake() override;
    virtual void SetAnimation() = 0;
    // Wires the cell's button (the first at or below the cell) to action, with the button sound.
    virtual void SetAction(std::function<void()> action);

    void UpdateState(float normalizeTime);
};

}  // namespace Vexbrook
