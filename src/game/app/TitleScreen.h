#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Vexbrook {

// The title scene's behaviour until the real start-up lands: its button logs each click and
// counts them on screen, so the window and the driver have something to press.
class TitleScreen : public engine::Component {
public:
    void Awake() override;

private:
    engine::Text* txtClicks = nullptr;
    int clicks = 0;
};

}  // namespace Vexbrook
