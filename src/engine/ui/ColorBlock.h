#pragma once
#include "engine/math/Vec.h"

namespace engine {

// The states a selectable widget shows.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The tint of a selectable's target graphic per state, faded in over fadeDuration seconds.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{245 / 255.f, 245 / 255.f, 245 / 255.f, 1};
    Color pressedColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 1};
    Color selectedColor{245 / 255.f, 245 / 255.f, 245 / 255.f, 1};
    Color disabledColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 128 / 255.f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    Color ForState(SelectionState state) const {
        switch (state) {
            case SelectionState::Highlighted:
                return highlightedColor;
            case SelectionState::Pressed:
                return pressedColor;
            case SelectionState::Selected:
                return selectedColor;
            case SelectionState::Disabled:
                return disabledColor;
            case SelectionState::Normal:
                break;
        }
        return normalColor;
    }
};

}  // namespace engine
