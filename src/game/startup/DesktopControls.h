#pragma once
#include <optional>
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace Vexbrook {

class GameManager;

// The keyboard and the gamepad, for desktop players. The column keys hold a finger under the
// chosen column, so the block follows and the column glows exactly as a drag shows them; sending
// lifts it. Escape is the phone's back key: it taps the close button of the popup on top, or the
// pause button when no popup is up, and never leaves the game. M switches sound and music
// together, through the settings' own switches, so the choice is stored as they store it.
// Keys do nothing while a text field has the keyboard.
class DesktopControls : public engine::Component {
public:
    void Update() override;

private:
    void Aim(int column);
    void Send();
    void Lift();
    void Back();
    void Mute();
    // The screen point under a column's middle, or nullopt without a board or a camera.
    std::optional<engine::Vec2> ColumnPoint(int column) const;

    int column = 2;  // the column last aimed at; the hand spawns under the middle one
    bool holding = false;
    engine::Vec2 held;
};

}  // namespace Vexbrook
