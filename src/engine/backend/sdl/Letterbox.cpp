#include "engine/backend/sdl/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    // The limiting side is used whole; the other is rounded down, so never wider than 9:16.
    bool wide = long(windowWidth) * 16 >= long(windowHeight) * 9;
    int w = std::max(1, wide ? windowHeight * 9 / 16 : windowWidth);
    int h = std::max(1, wide ? windowHeight : windowWidth * 16 / 9);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

}  // namespace engine
