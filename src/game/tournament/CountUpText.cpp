/*
 * Moves a number on screen towards a target, one step a frame. Show and CountTo both stop the
 * running count first, so no two counts change the shown value at once.
 */
#include "game/tournament/CountUpText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"

namespace Vexbrook {

CountUpText::CountUpText(engine::Component* host, engine::Text* text) : host(host), text(text) {}

void CountUpText::Show(int value) {
    host->StopRoutine(routine);
    routine = {};
    shown = float(value);
    Display();
}

void CountUpText::CountTo(int target) {
    host->StopRoutine(routine);
    routine = host->StartRoutine(Count(float(target)));
}

bool CountUpText::Counting() const {
    return routine && engine::Engine::Current().routines().IsRunning(routine);
}

engine::Routine CountUpText::Count(float target) {
    const float step = std::fabs(target - shown) / Const::CoinFrameCount;
    while (shown != target) {
        // The step is cut off at the target, so the last value equals it exactly and the loop's
        // plain comparison can end the count.
        shown = shown < target ? std::min(target, shown + step) : std::max(target, shown - step);
        Display();
        co_await engine::NextFrame{};
    }
}

void CountUpText::Display() const {
    if (text) text->text = std::to_string(int(shown));
}

}  // namespace Vexbrook
