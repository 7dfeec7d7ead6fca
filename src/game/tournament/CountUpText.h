#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Vexbrook {

// A balance on screen that runs up (or down) to a new value: by a fixed step a frame, a
// Const::CoinFrameCount-th of the gap it starts with, shown as a whole number each frame. A new
// target replaces the count in progress, starting from the value shown.
class CountUpText {
public:
    // The count runs on host; text may be missing (nothing is shown then).
    CountUpText(engine::Component* host, engine::Text* text);

    // Shows value at once.
    void Show(int value);
    void CountTo(int target);
    float Shown() const { return shown; }
    bool Counting() const;

private:
    engine::Routine Count(float target);
    void Display() const;

    engine::Component* host;
    engine::Text* text;
    float shown = 0;
    engine::RoutineHandle routine;
};

}  // namespace Vexbrook
