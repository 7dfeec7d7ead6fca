#include "engine/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, float stripShare) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    const double tall = 1.0 + std::max(0.f, stripShare);  // picture and strip, in picture heights
    // The limiting side is used whole; the other is rounded down, so never wider than 9:16.
    bool wide = double(windowWidth) * 16 * tall >= double(windowHeight) * 9;
    int h = std::max(1, wide ? int(windowHeight / tall) : windowWidth * 16 / 9);
    int w = std::max(1, wide ? h * 9 / 16 : windowWidth);
    int strip = std::clamp(int(std::lround(h * (tall - 1))), 0, std::max(0, windowHeight - h));
    return {(windowWidth - w) / 2, (windowHeight - h - strip) / 2, w, h, strip};
}

}  // namespace engine
